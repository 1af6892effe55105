// The abstract classes through which the exported entries reach the builder's external
// objects and their interface information, with the parts that are the same for every
// object model: creation by kind, interface-name resolution, the method list ("?%s" for a
// method with a return value, "!%s" without) and the help lists.
#ifndef ORB_BRIDGEBASE_H
#define ORB_BRIDGEBASE_H

#include "kv/kvdefs.h"
#include "list.h"

class bldrextinfobase;

class BuilderExternalObjectRoot {
public:
    virtual ~BuilderExternalObjectRoot() = default;
    virtual void* createObject(DataPtr spec, int* err, DataPtr data) = 0;
    virtual DataPtr invokeMethod(char* name, DataPtr args, int* err, DataPtr data) = 0;
    virtual DataPtr listOfObjects(DataPtr a, DataPtr b, DataPtr c) = 0;
    virtual bldrextinfobase* infoObject() = 0;
    virtual void infoObject(bldrextinfobase* info) = 0;
    virtual bldrextinfobase* newInfoObject() = 0;
    virtual void* objectPtr() = 0;
    virtual void registerForCallbacks(int dex, int uid, void* parent) = 0;
    virtual void app_terminated() = 0;
};

class BuilderCorba : public BuilderExternalObjectRoot {
public:
    // spec is [value, kind]: kind 1 a stringified reference, 2 the naming service, 3 an
    // initial reference, 4 user information. The status word is cleared first; an unknown
    // kind sets it to -1 and gives null.
    void* createObject(DataPtr spec, int* err, DataPtr data) override;
    virtual DataPtr getInterfaceName(DataPtr object, DataPtr kind, int* err);
    virtual void setModeOfInvocation(int mode, DataPtr data) = 0;
    virtual int getModeOfInvocation(DataPtr data) = 0;
    virtual DataPtr deferredInvocationResult(DataPtr id, int* err, DataPtr data) = 0;
    virtual void _createUsingSOR(DataPtr spec, int* err, DataPtr data) = 0;
    virtual void _createUsingNamingService(DataPtr spec, int* err, DataPtr data) = 0;
    virtual void _createUsingInitialReference(DataPtr spec, int* err, DataPtr data) = 0;
    virtual void _createUsingUserInfo(DataPtr spec, int* err, DataPtr data) = 0;
    virtual void* _objectFromString(DataPtr spec) = 0;
    virtual void* _objectFromNamingService(DataPtr spec) = 0;
    virtual void* _objectFromInitialReference(DataPtr spec) = 0;
    virtual void releaseObject(void* obj) = 0;
};

// Interface information of an external object. Info objects are shared (the registry, a
// class object and the objects made from it), so they are counted: whoever keeps one calls
// retain(), and release() deletes it when the last holder lets go.
class bldrextinfobase {
public:
    virtual ~bldrextinfobase() = default;
    virtual const char* object_name() = 0;
    virtual int number_of_methods(DataPtr data) = 0;
    virtual const char* method_name(int index, DataPtr data) = 0;
    virtual DataPtr helpOnMethod(const char* name, DataPtr data) = 0;
    virtual DataPtr additionalInfo(DataPtr data) = 0;
    virtual int method_has_return(const char* name, DataPtr data) = 0;
    virtual void update_class_info(DataPtr info) = 0;
    virtual DataPtr structsAsFormats(DataPtr v, DataPtr data) = 0;
    virtual int methodExists(const char* name, DataPtr data);
    virtual DataPtr methodList(DataPtr data);
    virtual DataPtr helpOnMethodList(DataPtr names, DataPtr data);
    virtual DataPtr helpOnAllMethods(DataPtr data);

    void retain() { holders++; }
    void release() {
        if (--holders <= 0) delete this;
    }
    int holder_count() const { return holders; }

private:
    int holders = 0;
};

// Keeps one holder's share of an info object.
void bldrHoldInfo(bldrextinfobase** slot, bldrextinfobase* info);

class bldrcorbainfo : public bldrextinfobase {
public:
    bldrcorbainfo();
    ~bldrcorbainfo() override;
    bldrcorbainfo(const bldrcorbainfo&) = delete;
    bldrcorbainfo& operator=(const bldrcorbainfo&) = delete;

    const char* object_name() override { return name_; }
    // Elements 1 to 6 of the array (host, impl, marker, intf_host, intf_impl, intf_marker);
    // a missing element leaves its field as it was.
    void update_class_info(DataPtr info) override;

    virtual DataPtr interfaceNameFromObject(void* obj, int* status) = 0;
    virtual void object_name(const char* name);
    virtual const char* server_name() { return impl_; }
    virtual const char* host_name() { return host_; }
    virtual const char* impl() { return impl_; }
    virtual const char* host() { return host_; }
    virtual const char* marker() { return marker_; }
    virtual const char* intf_impl() { return intf_impl_; }
    virtual const char* intf_host() { return intf_host_; }
    virtual const char* intf_marker() { return intf_marker_; }
    virtual void host(const char* name);

private:
    char* name_;
    char* host_;
    char* impl_;
    char* marker_;
    char* intf_host_;
    char* intf_impl_;
    char* intf_marker_;
};

// The registry of interface information, keyed by interface name (the exported layer's).
list* bldrExtInfoList();
int bldrExtInfoCmp(void* key, void* element);
bldrextinfobase* bldrExtInfoFromList(const char* name);
// Registers info unless an info object of the same name is registered already.
void bldrAddExtInfoToList(bldrextinfobase* info);
// Lets go of every registered info object (tests start from an empty registry).
void bldrExtInfoListClear();

#endif
