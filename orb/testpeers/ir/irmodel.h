// The in-memory model of the test interface repository, filled by the generated
// irPopulate() from the test IDL.
#ifndef KV_TEST_IRMODEL_H
#define KV_TEST_IRMODEL_H

#include <omniORB4/CORBA.h>

#include <initializer_list>
#include <string>
#include <vector>

struct IrParam {
  std::string name;
  CORBA::TypeCode_var type;
  std::string typeDef;  // repository id of the declared type, empty for base types
  int mode;
};

struct IrEntry {
  CORBA::DefinitionKind kind;
  std::string name, id;
  int parent;  // index of the container; 0 is the repository
  CORBA::TypeCode_var type;
  CORBA::Any value;
  std::vector<int> children;
  std::vector<std::string> bases;
  int mode = 0;  // oneway for operations, readonly for attributes
  std::vector<IrParam> params;
  std::vector<std::string> raises, contexts;
};

extern std::vector<IrEntry> irEntries;
CORBA::ORB_ptr irOrb();

int irModule(int parent, const char* name, const char* id);
int irInterface(int parent, const char* name, const char* id, CORBA::TypeCode_ptr tc,
                std::initializer_list<const char*> bases);
void irDefine(int parent, CORBA::DefinitionKind kind, const char* name, const char* id,
              CORBA::TypeCode_ptr tc);
void irConstant(int parent, const char* name, const char* id, CORBA::TypeCode_ptr tc,
                const CORBA::Any& value);
int irOperation(int parent, const char* name, const char* id, CORBA::TypeCode_ptr result,
                int oneway);
void irParameter(int op, const char* name, CORBA::TypeCode_ptr tc, const char* typeDef, int mode);
void irRaises(int op, const char* id);
void irContext(int op, const char* name);
void irAttribute(int parent, const char* name, const char* id, CORBA::TypeCode_ptr tc,
                 int readonly);

void irPopulate();

#endif
