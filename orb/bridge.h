// The bridge object: one external object of the builder, standing for one remote CORBA
// object. It invokes the object's operations and attributes synchronously, oneway or
// deferred (results fetched later by id), converts replies into macro values, and serves
// as the controller through which the entries list a repository and resolve names.
#ifndef ORB_BRIDGE_H
#define ORB_BRIDGE_H

#include <string>

#include "bridgebase.h"
#include "list.h"
#include "typecode.h"

class corba_object;
class corba_request;
class bldrkvorbinfo;

class bldrkvorb : public BuilderCorba {
public:
    struct deferred_entry {
        char* name;
        corba_request* request;
        int argc;
    };

    bldrkvorb();
    ~bldrkvorb() override;
    bldrkvorb(const bldrkvorb&) = delete;
    bldrkvorb& operator=(const bldrkvorb&) = delete;

    DataPtr invokeMethod(char* name, DataPtr args, int* err, DataPtr data) override;
    DataPtr listOfObjects(DataPtr ref, DataPtr second, DataPtr third) override;
    bldrextinfobase* infoObject() override;
    void infoObject(bldrextinfobase* info) override;
    bldrextinfobase* newInfoObject() override;
    void* objectPtr() override;
    void registerForCallbacks(int dex, int uid, void* parent) override;
    void app_terminated() override;
    void setModeOfInvocation(int mode, DataPtr data) override;
    int getModeOfInvocation(DataPtr data) override;
    DataPtr deferredInvocationResult(DataPtr id, int* err, DataPtr data) override;
    void _createUsingSOR(DataPtr spec, int* err, DataPtr data) override;
    void _createUsingNamingService(DataPtr spec, int* err, DataPtr data) override;
    void _createUsingInitialReference(DataPtr spec, int* err, DataPtr data) override;
    void _createUsingUserInfo(DataPtr spec, int* err, DataPtr data) override;
    void* _objectFromString(DataPtr spec) override;
    void* _objectFromNamingService(DataPtr spec) override;
    void* _objectFromInitialReference(DataPtr spec) override;
    void releaseObject(void* obj) override;

    void object_reference(corba_object* obj) { obj_ = obj; }
    corba_object* object_reference() const { return obj_; }
    int add_deferred_request(corba_request* req, const char* name, int argc);
    int deferred_count() const { return deferred_.number_of_elements(); }
    DataPtr return_value(corba_request* req, const char* name, int argc, int* err);
    DataPtr extract_out_params(corba_request* req, const char* name, int* err);

    // Reply values to macro values, following the info object's result list.
    DataPtr corba_data_to_orn(corba_request* req, int kind);
    DataPtr basic_return_type(corba_request* req, int kind);
    DataPtr struct_to_orn_array(corba_request* req);
    DataPtr union_to_orn_array(corba_request* req);
    DataPtr sequence_to_orn_array(corba_request* req);
    DataPtr array_to_orn_array(corba_request* req);
    DataPtr object_to_orn_object(corba_request* req);

private:
    bldrkvorbinfo* kinfo();
    DataPtr elements_to_orn(corba_request* req, long count, long size_hint);

    bldrextinfobase* info_ = nullptr;
    corba_object* obj_ = nullptr;
    int mode_ = 1;
    list deferred_;
    int depth_ = 0;
};

bldrkvorb* newExtCorbaObject();
int IsKvCorbaLib();
// The remote object behind a macro object (through the host's KvCorbaObjectId).
void* bldrExtObjFromOrnObj(DataPtr value);

// The entry layer's model choice (ORB_TO_USE: "ORBPLUS" model 1, anything else model 0),
// its bridge objects and controllers.
void setOrbToUse();
int bldrOrbToUse();
BuilderCorba* bldrExtNewObj();
BuilderCorba* bldrControlForType();
void bldrUpdateClassInfo(void* extobj, DataPtr info);
DataPtr bldrExtGetInvocationMode(void* extobj, DataPtr data);
// Forgets the model choice and the controllers (tests choose again).
void bldrResetOrbChoice();
// 1 once the import hook has run.
int bldrImportHookRuns();

#endif
