// A small interface repository for the tests: one default servant answers, through the
// dynamic skeleton interface, the repository operations a client needs to list and
// describe the definitions of the test IDL. omniORB does all the marshalling, so what a
// client reads is what a real ORB sends.
//
// Usage: kvtest_irserver [--timeout SECONDS] [ORB options]
// Prints the repository's reference on the first line of stdout, then serves until
// stdin closes, the time limit passes or SIGTERM arrives.

#include "irmodel.h"
#include "peer_main.h"

#include <omniORB4/CORBA.h>


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

// Keeps the repository as one flat vector in which an entry's index is its identity: index 0 is
// the root, parents and children are linked by index, and the object key "ir5" stands for entry 5.
// The builder functions append entries while irPopulate() runs, and serving only reads them.
// IrServant turns the key of a request back into an index, chooses the answer by operation name
// and returns it in an Any. References in the answers are made from indexes too, without
// activating objects. The POA and the root entry have to exist before references are made, and
// requests are let in last.
std::vector<IrEntry> irEntries;
static CORBA::ORB_var theOrb;
// Nil until main() creates it; refOf() depends on it.
static PortableServer::POA_var irPoa;

CORBA::ORB_ptr irOrb() { return theOrb.in(); }

// Appends an entry and links it to its parent. The returned index stays valid because entries are
// never removed or reordered, but a reference into irEntries does not survive another call, since
// push_back may move the vector.
static int addEntry(CORBA::DefinitionKind kind, int parent, const char* name, const char* id) {
  // The root is added with parent -1 and becomes its own parent, so code that looks up
  // irEntries[e.parent] needs no special case for it.
  if (parent < 0) parent = 0;
  IrEntry e;
  e.kind = kind;
  e.name = name;
  e.id = id;
  e.parent = parent;
  irEntries.push_back(std::move(e));
  int i = int(irEntries.size()) - 1;
  // Without the test on i the root, whose parent is 0, would be listed as its own child.
  if (i > 0) irEntries[parent].children.push_back(i);
  return i;
}

int irModule(int parent, const char* name, const char* id) {
  return addEntry(CORBA::dk_Module, parent, name, id);
}

// Returns the index, which callers pass as parent for the operations and attributes of the
// interface. Bases are kept as repository ids, not indexes, so a base need not be in the model
// yet.
int irInterface(int parent, const char* name, const char* id, CORBA::TypeCode_ptr tc,
                std::initializer_list<const char*> bases) {
  int i = addEntry(CORBA::dk_Interface, parent, name, id);
  // The caller keeps its own reference to the TypeCode; the _var in the entry takes over the
  // duplicate and releases it.
  irEntries[i].type = CORBA::TypeCode::_duplicate(tc);
  for (const char* b : bases) irEntries[i].bases.push_back(b);
  return i;
}

void irDefine(int parent, CORBA::DefinitionKind kind, const char* name, const char* id,
              CORBA::TypeCode_ptr tc) {
  int i = addEntry(kind, parent, name, id);
  irEntries[i].type = CORBA::TypeCode::_duplicate(tc);
}

void irConstant(int parent, const char* name, const char* id, CORBA::TypeCode_ptr tc,
                const CORBA::Any& value) {
  int i = addEntry(CORBA::dk_Constant, parent, name, id);
  irEntries[i].type = CORBA::TypeCode::_duplicate(tc);
  irEntries[i].value = value;
}

// For an operation, type holds the result type and mode the oneway flag; parameters, exceptions
// and contexts are added afterwards through the returned index.
int irOperation(int parent, const char* name, const char* id, CORBA::TypeCode_ptr result,
                int oneway) {
  int i = addEntry(CORBA::dk_Operation, parent, name, id);
  irEntries[i].type = CORBA::TypeCode::_duplicate(result);
  irEntries[i].mode = oneway;
  return i;
}

// Parameters are kept in call order. A null typeDef is stored as an empty string, which
// opDescription() takes to mean that there is no definition to refer to.
void irParameter(int op, const char* name, CORBA::TypeCode_ptr tc, const char* typeDef, int mode) {
  IrParam p;
  p.name = name;
  p.type = CORBA::TypeCode::_duplicate(tc);
  p.typeDef = typeDef ? typeDef : "";
  p.mode = mode;
  irEntries[op].params.push_back(std::move(p));
}

void irRaises(int op, const char* id) { irEntries[op].raises.push_back(id); }
void irContext(int op, const char* name) { irEntries[op].contexts.push_back(name); }

void irAttribute(int parent, const char* name, const char* id, CORBA::TypeCode_ptr tc,
                 int readonly) {
  int i = addEntry(CORBA::dk_Attribute, parent, name, id);
  irEntries[i].type = CORBA::TypeCode::_duplicate(tc);
  irEntries[i].mode = readonly;
}

// Gives the interface that a reference to an entry of this kind claims. refOf() and
// _primary_interface() both use it, so the type id in a reference agrees with what the servant
// reports. Kinds not listed fall back to Contained.
static const char* typeIdOf(CORBA::DefinitionKind k) {
  switch (k) {
    case CORBA::dk_Repository: return "IDL:omg.org/CORBA/Repository:1.0";
    case CORBA::dk_Module: return "IDL:omg.org/CORBA/ModuleDef:1.0";
    case CORBA::dk_Interface: return "IDL:omg.org/CORBA/InterfaceDef:1.0";
    case CORBA::dk_Constant: return "IDL:omg.org/CORBA/ConstantDef:1.0";
    case CORBA::dk_Alias: return "IDL:omg.org/CORBA/AliasDef:1.0";
    case CORBA::dk_Struct: return "IDL:omg.org/CORBA/StructDef:1.0";
    case CORBA::dk_Union: return "IDL:omg.org/CORBA/UnionDef:1.0";
    case CORBA::dk_Enum: return "IDL:omg.org/CORBA/EnumDef:1.0";
    case CORBA::dk_Exception: return "IDL:omg.org/CORBA/ExceptionDef:1.0";
    case CORBA::dk_Operation: return "IDL:omg.org/CORBA/OperationDef:1.0";
    case CORBA::dk_Attribute: return "IDL:omg.org/CORBA/AttributeDef:1.0";
    default: return "IDL:omg.org/CORBA/Contained:1.0";
  }
}

// Makes a reference for an entry from its index alone: entry 12 gets the object key "ir12", which
// invoke() parses again. The caller owns the result.
static CORBA::Object_ptr refOf(int i) {
  std::string key = "ir" + std::to_string(i);
  PortableServer::ObjectId_var oid = PortableServer::string_to_ObjectId(key.c_str());
  return irPoa->create_reference_with_id(oid, typeIdOf(irEntries[i].kind));
}

// Linear search that returns the first entry with this repository id, or -1 when none has it.
// Index 0 is a valid result, so callers compare with 0 instead of testing for truth.
static int findId(const std::string& id) {
  for (size_t i = 0; i < irEntries.size(); i++)
    if (irEntries[i].id == id) return int(i);
  return -1;
}

static std::string absoluteName(int i) {
  if (i <= 0) return "";
  return absoluteName(irEntries[i].parent) + "::" + irEntries[i].name;
}

// Builds the full description of an operation, used both by describe() and, once per operation, by
// interfaceDescription().
static CORBA::OperationDescription opDescription(int i) {
  const IrEntry& e = irEntries[i];
  CORBA::OperationDescription d;
  // Assigning a const char* makes the member copy the string; a plain char* would be adopted and
  // freed later. That is why c_str() is passed here and in the other descriptions.
  d.name = e.name.c_str();
  d.id = e.id.c_str();
  d.defined_in = irEntries[e.parent].id.c_str();
  d.version = "1.0";
  d.result = CORBA::TypeCode::_duplicate(e.type);
  d.mode = e.mode ? CORBA::OP_ONEWAY : CORBA::OP_NORMAL;
  d.contexts.length(CORBA::ULong(e.contexts.size()));
  for (size_t c = 0; c < e.contexts.size(); c++) d.contexts[CORBA::ULong(c)] = e.contexts[c].c_str();
  d.parameters.length(CORBA::ULong(e.params.size()));
  for (size_t p = 0; p < e.params.size(); p++) {
    CORBA::ParameterDescription& pd = d.parameters[CORBA::ULong(p)];
    pd.name = e.params[p].name.c_str();
    pd.type = CORBA::TypeCode::_duplicate(e.params[p].type);
    int def = e.params[p].typeDef.empty() ? -1 : findId(e.params[p].typeDef);
    if (def >= 0) {
      // The _var releases the reference from refOf(), while the narrowed one is a second reference
      // that the member takes over. The unchecked form skips the type check, which could otherwise
      // call back into this server.
      CORBA::Object_var o = refOf(def);
      pd.type_def = CORBA::IDLType::_unchecked_narrow(o);
    }
    pd.mode = CORBA::ParameterMode(e.params[p].mode);
  }
  d.exceptions.length(CORBA::ULong(e.raises.size()));
  for (size_t x = 0; x < e.raises.size(); x++) {
    // An exception that is not in the model is still listed with its id and version; name,
    // container and type are filled in only when it is found.
    int ex = findId(e.raises[x]);
    CORBA::ExceptionDescription& xd = d.exceptions[CORBA::ULong(x)];
    xd.id = e.raises[x].c_str();
    xd.version = "1.0";
    if (ex >= 0) {
      xd.name = irEntries[ex].name.c_str();
      xd.defined_in = irEntries[irEntries[ex].parent].id.c_str();
      xd.type = CORBA::TypeCode::_duplicate(irEntries[ex].type);
    }
  }
  return d;
}

static CORBA::AttributeDescription attrDescription(int i) {
  const IrEntry& e = irEntries[i];
  CORBA::AttributeDescription d;
  d.name = e.name.c_str();
  d.id = e.id.c_str();
  d.defined_in = irEntries[e.parent].id.c_str();
  d.version = "1.0";
  d.type = CORBA::TypeCode::_duplicate(e.type);
  d.mode = e.mode ? CORBA::ATTR_READONLY : CORBA::ATTR_NORMAL;
  return d;
}

// Collects the operations and attributes declared in the interface itself; inherited ones are not
// merged in, so a client has to follow base_interfaces for them.
static CORBA::InterfaceDef::FullInterfaceDescription interfaceDescription(int i) {
  const IrEntry& e = irEntries[i];
  CORBA::InterfaceDef::FullInterfaceDescription d;
  d.name = e.name.c_str();
  d.id = e.id.c_str();
  d.defined_in = irEntries[e.parent].id.c_str();
  d.version = "1.0";
  // Children of both sorts are mixed in one list, so each sequence has its own counter and grows
  // by one element per match.
  CORBA::ULong nop = 0, nattr = 0;
  for (int c : e.children) {
    if (irEntries[c].kind == CORBA::dk_Operation) {
      d.operations.length(nop + 1);
      d.operations[nop++] = opDescription(c);
    } else if (irEntries[c].kind == CORBA::dk_Attribute) {
      d.attributes.length(nattr + 1);
      d.attributes[nattr++] = attrDescription(c);
    }
  }
  d.base_interfaces.length(CORBA::ULong(e.bases.size()));
  for (size_t b = 0; b < e.bases.size(); b++) d.base_interfaces[CORBA::ULong(b)] = e.bases[b].c_str();
  d.type = CORBA::TypeCode::_duplicate(e.type);
  return d;
}

// Wraps the description that belongs to the entry's kind in a Contained::Description. There are
// two levels of Any: the inner one, d.value, holds the specific struct, and the returned one holds
// kind and value together.
static CORBA::Any describe(int i) {
  const IrEntry& e = irEntries[i];
  CORBA::Contained::Description d;
  d.kind = e.kind;
  const char* in = irEntries[e.parent].id.c_str();
  switch (e.kind) {
    case CORBA::dk_Constant: {
      CORBA::ConstantDescription c;
      c.name = e.name.c_str(); c.id = e.id.c_str(); c.defined_in = in; c.version = "1.0";
      c.type = CORBA::TypeCode::_duplicate(e.type);
      c.value = e.value;
      d.value <<= c;
      break;
    }
    case CORBA::dk_Exception: {
      CORBA::ExceptionDescription x;
      x.name = e.name.c_str(); x.id = e.id.c_str(); x.defined_in = in; x.version = "1.0";
      x.type = CORBA::TypeCode::_duplicate(e.type);
      d.value <<= x;
      break;
    }
    case CORBA::dk_Alias: case CORBA::dk_Struct: case CORBA::dk_Union: case CORBA::dk_Enum: {
      CORBA::TypeDescription t;
      t.name = e.name.c_str(); t.id = e.id.c_str(); t.defined_in = in; t.version = "1.0";
      t.type = CORBA::TypeCode::_duplicate(e.type);
      d.value <<= t;
      break;
    }
    // These two cases reuse the builders above, so describe and describe_interface report the same
    // data for an operation or attribute.
    case CORBA::dk_Operation: d.value <<= opDescription(i); break;
    case CORBA::dk_Attribute: d.value <<= attrDescription(i); break;
    case CORBA::dk_Interface: {
      CORBA::InterfaceDescription f;
      f.name = e.name.c_str(); f.id = e.id.c_str(); f.defined_in = in; f.version = "1.0";
      f.base_interfaces.length(CORBA::ULong(e.bases.size()));
      for (size_t b = 0; b < e.bases.size(); b++) f.base_interfaces[CORBA::ULong(b)] = e.bases[b].c_str();
      d.value <<= f;
      break;
    }
    // Modules end up here, as does any kind without a case of its own. The root does not, because
    // invoke() refuses describe for index 0.
    default: {
      CORBA::ModuleDescription m;
      m.name = e.name.c_str(); m.id = e.id.c_str(); m.defined_in = in; m.version = "1.0";
      d.value <<= m;
      break;
    }
  }
  CORBA::Any r;
  r <<= d;
  return r;
}

// Default servant for every reference of the "ir" POA. It holds no state about an object; the
// POA's Current tells which one a request is for.
class IrServant : public PortableServer::DynamicImplementation {
 public:
  explicit IrServant(PortableServer::Current_ptr cur) : current(PortableServer::Current::_duplicate(cur)) {}

  void invoke(CORBA::ServerRequest_ptr req) override {
    PortableServer::ObjectId_var oid = current->get_object_id();
    CORBA::String_var key = PortableServer::ObjectId_to_string(oid);
    // Skips the two letters of the key, so "ir12" gives 12. The prefix and the range are checked
    // next, before the index is used.
    int i = std::atoi(key.in() + 2);
    if (std::strncmp(key.in(), "ir", 2) != 0 || i < 0 || size_t(i) >= irEntries.size())
      throw CORBA::OBJECT_NOT_EXIST();
    const IrEntry& e = irEntries[i];
    std::string op = req->operation();
    CORBA::Any r;
    // The dynamic skeleton wants the arguments taken before a result is set, even when
    // the operation has none.
    bool argsTaken = false;
    // Hands over an empty argument list, at most once per request; branches that read real
    // arguments set argsTaken so that this does nothing.
    auto noArgs = [&] {
      if (argsTaken) return;
      CORBA::NVList_ptr none;
      irOrb()->create_list(0, none);
      req->arguments(none);
      argsTaken = true;
    };

    if (op == "_get_name") {
      r <<= e.name.c_str();
    } else if (op == "_get_id") {
      r <<= e.id.c_str();
    } else if (op == "_get_version") {
      r <<= "1.0";
    } else if (op == "_get_absolute_name") {
      r <<= absoluteName(i).c_str();
    } else if (op == "_get_def_kind") {
      r <<= e.kind;
    } else if (op == "_get_defined_in") {
      // For a top-level definition the parent is index 0, so this returns the repository. The
      // narrowing is unchecked and thus accepts whatever kind the parent has.
      CORBA::Object_var o = refOf(e.parent);
      r <<= CORBA::Container::_unchecked_narrow(o);
    } else if (op == "_get_containing_repository") {
      CORBA::Object_var o = refOf(0);
      r <<= CORBA::Repository::_unchecked_narrow(o);
    } else if (op == "_get_type" || op == "_get_result") {
      r <<= e.type.in();
    } else if (op == "_get_mode" && e.kind == CORBA::dk_Operation) {
      r <<= (e.mode ? CORBA::OP_ONEWAY : CORBA::OP_NORMAL);
    } else if (op == "_get_mode" && e.kind == CORBA::dk_Attribute) {
      r <<= (e.mode ? CORBA::ATTR_READONLY : CORBA::ATTR_NORMAL);
    } else if (op == "contents") {
      CORBA::NVList_ptr args;
      irOrb()->create_list(2, args);
      CORBA::Any kind, excl;
      // The values put in here serve to give the Anys their types: the ORB unmarshals by the types
      // in the list, in list order, and overwrites the values.
      kind <<= CORBA::dk_none;
      excl <<= CORBA::Any::from_boolean(0);
      args->add_value("limit_type", kind, CORBA::ARG_IN);
      args->add_value("exclude_inherited", excl, CORBA::ARG_IN);
      req->arguments(args);
      argsTaken = true;
      CORBA::DefinitionKind limit;
      *args->item(0)->value() >>= limit;
      CORBA::ContainedSeq seq;
      CORBA::ULong n = 0;
      for (int c : e.children) {
        // dk_all lets every child through; any other limit must equal the child's kind exactly.
        if (limit != CORBA::dk_all && irEntries[c].kind != limit) continue;
        CORBA::Object_var o = refOf(c);
        seq.length(n + 1);
        seq[n++] = CORBA::Contained::_unchecked_narrow(o);
      }
      r <<= seq;
    } else if (op == "lookup_id") {
      CORBA::NVList_ptr args;
      irOrb()->create_list(1, args);
      CORBA::Any a;
      a <<= "";
      args->add_value("search_id", a, CORBA::ARG_IN);
      req->arguments(args);
      argsTaken = true;
      // After extraction id points into the string held by the Any, so it is valid only as long as
      // args is.
      const char* id = "";
      *args->item(0)->value() >>= id;
      int f = findId(id);
      // Above 0 rules out both -1, not found, and the repository itself, which is not a Contained.
      // In either case the client gets a nil reference, not an exception.
      if (f > 0) {
        CORBA::Object_var o = refOf(f);
        r <<= CORBA::Contained::_unchecked_narrow(o);
      } else {
        r <<= CORBA::Contained::_nil();
      }
    } else if (op == "describe_interface" && e.kind == CORBA::dk_Interface) {
      r <<= interfaceDescription(i);
    } else if (op == "describe" && i > 0) {
      r = describe(i);
    } else {
      throw CORBA::BAD_OPERATION();
    }
    // Reached by every operation that did not throw. The order matters: the arguments have to be
    // taken before set_result(), also for operations without any.
    noArgs();
    req->set_result(r);
  }

  // Asked by the ORB for the most derived interface of an object. An index out of range is
  // answered as the repository here, and invoke() then rejects the request. The caller frees the
  // returned string.
  char* _primary_interface(const PortableServer::ObjectId& oid, PortableServer::POA_ptr) override {
    CORBA::String_var key = PortableServer::ObjectId_to_string(oid);
    int i = std::atoi(key.in() + 2);
    if (i < 0 || size_t(i) >= irEntries.size()) i = 0;
    return CORBA::string_dup(typeIdOf(irEntries[i].kind));
  }

  // Accepts any id that starts with the 18 characters of the CORBA module prefix, whatever the
  // object's kind, so a client's checked narrow to one of these interfaces succeeds.
  CORBA::Boolean _is_a(const char* id) override {
    return std::strncmp(id, "IDL:omg.org/CORBA/", 18) == 0;
  }

 private:
  PortableServer::Current_var current;
};

int main(int argc, char** argv) {
  const int timeout = startPeerOrb(argc, argv, theOrb);

  CORBA::Object_var o = theOrb->resolve_initial_references("RootPOA");
  PortableServer::POA_var root = PortableServer::POA::_narrow(o);
  CORBA::PolicyList pl;
  pl.length(3);
  // USER_ID lets refOf() choose the object ids itself. The default servant in turn requires
  // MULTIPLE_ID, because one servant stands for many ids.
  pl[0] = root->create_id_assignment_policy(PortableServer::USER_ID);
  pl[1] = root->create_request_processing_policy(PortableServer::USE_DEFAULT_SERVANT);
  pl[2] = root->create_id_uniqueness_policy(PortableServer::MULTIPLE_ID);
  PortableServer::POAManager_var mgr = root->the_POAManager();
  irPoa = root->create_POA("ir", mgr, pl);
  o = theOrb->resolve_initial_references("POACurrent");
  PortableServer::Current_var cur = PortableServer::Current::_narrow(o);
  IrServant* servant = new IrServant(cur);
  irPoa->set_servant(servant);

  // Has to come before irPopulate(): the first entry gets index 0, which the rest of the code
  // takes to be the repository.
  addEntry(CORBA::dk_Repository, -1, "", "");
  irPopulate();

  // Requests are held back until this call, so no client can see a model that is only partly
  // filled.
  mgr->activate();
  CORBA::Object_var repo = refOf(0);
  CORBA::String_var ior = theOrb->object_to_string(repo);
  std::printf("%s\n", ior.in());
  // Needed because stdout is buffered when it is a pipe and the peer ends through _exit(), which
  // does not flush; the test would wait for the line in vain.
  std::fflush(stdout);

  servePeer(theOrb, timeout);
  return 0;
}
