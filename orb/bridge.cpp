// The bridge object: made from a stringified reference, it invokes the remote object's
// operations and attributes synchronously, oneway or deferred, and turns the replies into macro
// values.
#include "bridge.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "argwalk.h"
#include "corba_object.h"
#include "corba_request.h"
#include "exception.h"
#include "held.h"
#include "ifaceinfo.h"
#include "kv/builder.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/texts.h"
#include "msgids.h"

namespace {
const char* text_of_spec(DataPtr spec) {
    const char* t = KvIsArray(spec) ? KvStrPtrFromArray(spec, 0) : KvStrPtrFromDataPtr(spec);
    return t ? t : "";
}

[[noreturn]] void abort_with_id(const char* message, long id) {
    char detail[256];
    std::snprintf(detail, sizeof detail, "%ld :", id);
    OrnStrAbort(KVORB_ABORT_CODE, XLT(message), detail);
}

// Nesting of reply values deeper than any type list can describe.
constexpr int kMaxValueDepth = 32;

// The kinds a reply gives as one plain value: short up to char in the kinds' order, enum and
// string (an octet result has no plain form). The walk of reply values and their reader agree
// on them here.
bool basic_kind(int kind) {
    return (kind >= tk_short && kind <= tk_char) || kind == tk_enum || kind == tk_string;
}
}  // namespace

bldrkvorb* newExtCorbaObject() {
    return new bldrkvorb();
}

int IsKvCorbaLib() {
    return -1;
}

void* bldrExtObjFromOrnObj(DataPtr value) {
    auto* ext = static_cast<BuilderExternalObjectRoot*>(KvCorbaObjectId(value));
    return ext ? ext->objectPtr() : nullptr;
}

bldrkvorb::bldrkvorb() = default;

bldrkvorb::~bldrkvorb() {
    // Requests still pending are freed (which takes them off the list of waiting deferred
    // requests) before the object they were sent to.
    for (int i = 0; i < deferred_.number_of_elements(); i++) {
        auto* e = static_cast<deferred_entry*>(deferred_.element(i));
        delete e->request;
        delete[] e->name;
        delete e;
    }
    delete obj_;
    bldrHoldInfo(&info_, nullptr);
}

bldrkvorbinfo* bldrkvorb::kinfo() {
    return dynamic_cast<bldrkvorbinfo*>(info_);
}

bldrextinfobase* bldrkvorb::infoObject() {
    if (!info_) bldrHoldInfo(&info_, new bldrkvorbinfo());
    return info_;
}

void bldrkvorb::infoObject(bldrextinfobase* info) {
    bldrHoldInfo(&info_, info);
}

bldrextinfobase* bldrkvorb::newInfoObject() {
    return new bldrkvorbinfo();
}

void* bldrkvorb::objectPtr() {
    return obj_;
}

DataPtr bldrkvorb::listOfObjects(DataPtr ref, DataPtr second, DataPtr) {
    auto* info = dynamic_cast<bldrkvorbinfo*>(infoObject());
    return info ? info->query_repository(ref, second, nullptr) : nullptr;
}

void bldrkvorb::registerForCallbacks(int dex, int uid, void* parent) {
    delete obj_;
    obj_ = nullptr;
    corba_object* p =
        parent ? static_cast<corba_object*>(static_cast<BuilderExternalObjectRoot*>(parent)->objectPtr())
               : nullptr;
    obj_ = new corba_object(dex, uid, p);
}

void bldrkvorb::app_terminated() {
    if (obj_) obj_->app_terminated();
}

void bldrkvorb::setModeOfInvocation(int mode, DataPtr) {
    mode_ = mode;
}
int bldrkvorb::getModeOfInvocation(DataPtr) {
    return mode_;
}

void bldrkvorb::_createUsingSOR(DataPtr spec, int*, DataPtr) {
    try {
        corba_object* o = kvorb().string_to_object(text_of_spec(spec));
        delete obj_;
        obj_ = o;
    } catch (const kvorb_exception& e) {
        OrnStrAbort(KVORB_ABORT_CODE, e.text(), "");
    }
}

void bldrkvorb::_createUsingNamingService(DataPtr, int*, DataPtr) {}
void bldrkvorb::_createUsingInitialReference(DataPtr, int*, DataPtr) {}
void bldrkvorb::_createUsingUserInfo(DataPtr, int*, DataPtr) {}

void* bldrkvorb::_objectFromString(DataPtr spec) {
    try {
        return kvorb().string_to_object(text_of_spec(spec));
    } catch (const kvorb_exception& e) {
        OrnStrAbort(KVORB_ABORT_CODE, e.text(), "");
    }
}

void* bldrkvorb::_objectFromNamingService(DataPtr) {
    return nullptr;
}
void* bldrkvorb::_objectFromInitialReference(DataPtr) {
    return nullptr;
}

void bldrkvorb::releaseObject(void* obj) {
    delete static_cast<corba_object*>(obj);
}

int bldrkvorb::add_deferred_request(corba_request* req, const char* name, int argc) {
    size_t n = std::strlen(name ? name : "");
    char* copy = new char[n + 1];
    std::memcpy(copy, name ? name : "", n + 1);
    return deferred_.add(new deferred_entry{copy, req, argc}) - 1;
}

DataPtr bldrkvorb::invokeMethod(char* name, DataPtr args, int* err, DataPtr) {
    bldrkvorbinfo* info = kinfo();
    const char* method = name ? name : "";
    if (!info || info->interface_count() == 0)
        OrnStrAbort(KVORB_ABORT_CODE, XLT("No information on object."), method);
    if (!obj_) OrnStrAbort(KVORB_ABORT_CODE, XLT("Object has no remote object."), method);

    long argc = KvIsArray(args) ? KvArraySize(args) : 0;
    std::string op = info->corba_method_name(method, static_cast<int>(argc));
    if (op.empty()) OrnStrAbort(KVORB_ABORT_CODE, XLT("No such method in the interface."), method);
    OperationDescription* desc = info->find_method_desc(method);
    int mode = getModeOfInvocation(nullptr);

    try {
        std::unique_ptr<corba_request> req(obj_->create_request(op.c_str()));
        info->arg_types_list(method, static_cast<int>(argc));
        kvorb_args walker;
        // An attribute read carries no arguments on the wire (a peer refuses a "_get_"
        // request with a body); arguments given to a read-only attribute are passed over.
        bool read_attribute = op.rfind("_get_", 0) == 0 && !desc;
        // Every declared parameter goes out, those the macro left out as zeros and empty
        // values, so that the peer never meets a request short of its arguments.
        long nargs = argc;
        if (desc && desc->parameters && desc->parameters->number_of_elements() > nargs)
            nargs = desc->parameters->number_of_elements();
        for (long i = 0; i < nargs && !read_attribute; i++)
            walker.add_arg(req.get(), info, KvArrayElement(args, i), -1);

        // An operation declared oneway never answers: it goes out oneway whatever the mode,
        // rather than have a synchronous call wait for a reply that cannot come.
        if (desc && desc->mode == 1 && (mode == 1 || mode == 3)) mode = 2;
        switch (mode) {
            case 1:
                req->invoke();
                return return_value(req.get(), method, static_cast<int>(argc), err);
            case 2:
                req->send_oneway();
                return nullptr;
            case 3: {
                req->send_deferred();
                int id = add_deferred_request(req.get(), method, static_cast<int>(argc));
                req.release();
                return KvMakeIntData(id);
            }
            default:
                return nullptr;
        }
    } catch (const kvorb_exception& e) {
        OrnStrAbort(KVORB_ABORT_CODE, e.text(), method);
    } catch (const std::exception& e) {
        OrnStrAbort(KVORB_ABORT_CODE, e.what(), method);
    }
}

DataPtr bldrkvorb::deferredInvocationResult(DataPtr id, int* err, DataPtr) {
    long i = id ? KvIntFromDataPtr(id) : -1;
    auto* e = i >= 0 && i < deferred_.number_of_elements()
                  ? static_cast<deferred_entry*>(deferred_.element(static_cast<int>(i)))
                  : nullptr;
    if (!e || !e->request) abort_with_id("Invalid deferred request id.", i);

    // The reply is read by the connection's read callback; a fetch that comes first is
    // refused and the request stays pending, so that a later fetch gets the result.
    if (!e->request->reply_ready()) abort_with_id("Deferred result not yet arrived.", i);

    std::unique_ptr<corba_request> req(e->request);
    std::unique_ptr<char[]> name(e->name);
    e->request = nullptr;
    e->name = nullptr;
    try {
        req->check_deferred();
        return return_value(req.get(), name.get(), e->argc, err);
    } catch (const kvorb_exception& x) {
        OrnStrAbort(KVORB_ABORT_CODE, x.text(), name.get());
    } catch (const std::exception& x) {
        OrnStrAbort(KVORB_ABORT_CODE, x.what(), name.get());
    }
}

DataPtr bldrkvorb::return_value(corba_request* req, const char* name, int argc, int* err) {
    bldrkvorbinfo* info = kinfo();
    info->ret_type_list(name, argc);
    held_data ret{corba_data_to_orn(req, -1)};
    held_data outs{extract_out_params(req, name, err)};
    if (!outs.v) return ret.take();
    DataPtr all = KvMakeArray(0);
    all = KvAddDataToArray(all, 0, ret.v ? ret.take() : KvMakeNullData());
    long n = KvArraySize(outs.v);
    for (long i = 0; i < n; i++) {
        DataPtr e = KvArrayElement(outs.v, i);
        all = KvAddDataToArray(all, i + 1, e ? KvCopyData(e) : KvMakeNullData());
    }
    return all;
}

DataPtr bldrkvorb::extract_out_params(corba_request* req, const char* name, int*) {
    int n = kinfo()->out_param_list(name);
    if (n == 0) return nullptr;
    held_data outs{KvMakeArray(n)};
    for (int i = 0; i < n; i++) {
        DataPtr v = corba_data_to_orn(req, -1);
        outs.v = KvAddDataToArray(outs.v, i, v ? v : KvMakeNullData());
    }
    return outs.take();
}

// --- reply values ---

DataPtr bldrkvorb::corba_data_to_orn(corba_request* req, int kind) {
    nest_guard g(depth_, kMaxValueDepth, "CDR Exception: Reply value nests too deeply.");
    if (kind == -1) kind = kinfo()->next_ret_type();
    if (basic_kind(kind)) return basic_return_type(req, kind);
    switch (kind) {
        case tk_null:
        case tk_void:
            return nullptr;
        case tk_objref:
            return object_to_orn_object(req);
        case tk_struct:
            return struct_to_orn_array(req);
        case tk_union:
            return union_to_orn_array(req);
        case tk_sequence:
            return sequence_to_orn_array(req);
        case tk_array:
            return array_to_orn_array(req);
        case tk_octet: {
            // No macro form is given for an octet result; it is read all the same so that
            // the values behind it stay in step.
            held_data v{req->get_val(tk_octet)};
            return KvMakeStrData(-1, XLT("Unsupported type encountered"));
        }
        default:
            // Nothing here can pass over such a value, so what follows could not be read.
            kvorb_throw("Unsupported type encountered");
    }
}

DataPtr bldrkvorb::basic_return_type(corba_request* req, int kind) {
    if (!basic_kind(kind)) return nullptr;
    if (kind == tk_boolean) {
        held_data v{req->get_val(tk_boolean)};
        return KvMakeIntData(KvIntFromDataPtr(v.v) == 1 ? -1 : 0);
    }
    return req->get_val(static_cast<TCKind>(kind));
}

DataPtr bldrkvorb::struct_to_orn_array(corba_request* req) {
    int m = kinfo()->next_ret_type();
    held_data result{KvMakeArray(m)};
    for (int i = 0; i < m; i++) {
        DataPtr v = corba_data_to_orn(req, -1);
        result.v = KvAddDataToArray(result.v, i, v ? v : KvMakeNullData());
    }
    return result.take();
}

DataPtr bldrkvorb::union_to_orn_array(corba_request* req) {
    bldrkvorbinfo* info = kinfo();
    int at = info->cursor() - 1;  // the union's entry 16
    held_data result{KvMakeArray(2)};
    int d = info->next_ret_type();
    int m = info->next_ret_type();
    long a = 0;
    const bool readable = tc_value_discriminator(d);
    if (readable) {
        // The discriminator is read in its own type; its value selects member a (counted
        // from 1).
        DataPtr v = req->get_val(static_cast<TCKind>(d));
        if (d == tk_char) {
            const char* s = KvStrPtrFromDataPtr(v);
            a = s ? static_cast<unsigned char>(*s) : 0;
        } else {
            a = KvIntFromDataPtr(v);
        }
        result.v = KvAddDataToArray(result.v, 0, v);
    } else {
        result.v = KvAddStrToArray(result.v, 0, XLT("Unsupported discriminator type encountered"));
    }
    // The member the discriminator's label selects (or the default member), then the
    // cursor behind the whole union's entries.
    int selected = readable ? info->union_member(at, a) : 0;
    for (int i = 1; i <= m; i++) {
        if (i == selected) {
            DataPtr v = corba_data_to_orn(req, -1);
            result.v = KvAddDataToArray(result.v, 1, v ? v : KvMakeNullData());
        } else {
            info->skip_encoding();
        }
    }
    return result.take();
}

namespace {

template <class T, class Make>
DataPtr numbers_to_orn(cdr* r, long count, long size_hint, Make make) {
    std::unique_ptr<T[]> v(new T[count > 0 ? count : 1]);
    r->read_array(v.get(), static_cast<CORBA_ULong>(count));
    held_data result{KvMakeArray(size_hint > 0 && size_hint <= count ? size_hint : 0)};
    for (long i = 0; i < count; i++) result.v = KvAddDataToArray(result.v, i, make(v[i]));
    return result.take();
}

// Elements of a fixed-size number kind, read in bulk (checked against the message once,
// then copied or swapped in one pass) and made into the same macro values the one-by-one
// reads give; null for any other element kind.
DataPtr bulk_elements_to_orn(cdr* r, int kind, long count, long size_hint) {
    auto integer = [](auto x) { return KvMakeIntData(x); };
    auto number = [](auto x) { return KvMakeFloatData(x); };
    switch (kind) {
        case tk_short:
            return numbers_to_orn<CORBA_Short>(r, count, size_hint, integer);
        case tk_ushort:
            return numbers_to_orn<CORBA_UShort>(r, count, size_hint, integer);
        case tk_long:
            return numbers_to_orn<CORBA_Long>(r, count, size_hint, integer);
        case tk_ulong:
        case tk_enum:
            // The macro integer of the same 32 bits.
            return numbers_to_orn<CORBA_ULong>(r, count, size_hint,
                                               [](CORBA_ULong x) { return KvMakeIntData(static_cast<CORBA_Long>(x)); });
        case tk_float:
            return numbers_to_orn<float>(r, count, size_hint, number);
        case tk_double:
            return numbers_to_orn<double>(r, count, size_hint, number);
        default:
            return nullptr;
    }
}

}  // namespace

DataPtr bldrkvorb::elements_to_orn(corba_request* req, long count, long size_hint) {
    bldrkvorbinfo* info = kinfo();
    if (cdr* r = req->reader(); r && count > 0) {
        if (DataPtr bulk = bulk_elements_to_orn(r, info->peek_next_ret_type(), count, size_hint)) {
            // Behind the element's entries and their count, as after reading them one by one.
            info->skip_encoding();
            info->next_ret_type();
            return bulk;
        }
    }
    held_data result{KvMakeArray(size_hint > 0 && size_hint <= count ? size_hint : 0)};
    int first = info->cursor();
    for (long i = 0; i < count; i++) {
        info->rewind(info->cursor() - first);
        DataPtr v = corba_data_to_orn(req, -1);
        result.v = KvAddDataToArray(result.v, i, v ? v : KvMakeNullData());
    }
    // Behind the element's entries and their count, with no elements as well.
    info->rewind(info->cursor() - first);
    info->skip_encoding();
    info->next_ret_type();
    return result.take();
}

DataPtr bldrkvorb::sequence_to_orn_array(corba_request* req) {
    int bound = kinfo()->next_ret_type();
    held_data n{req->get_val(CDR_ULONG)};
    long count = static_cast<CORBA_ULong>(KvIntFromDataPtr(n.v));
    // Every element takes at least one byte: a count beyond what is left is not believed.
    cdr* r = req->reader();
    if (!r || count > r->remaining()) kvorb_throw("CDR Exception: Sequence length larger than the message.");
    return elements_to_orn(req, count, bound);
}

DataPtr bldrkvorb::array_to_orn_array(corba_request* req) {
    int n = kinfo()->next_ret_type();
    return elements_to_orn(req, n, n);
}

DataPtr bldrkvorb::object_to_orn_object(corba_request* req) {
    std::unique_ptr<ior> r(req->object_reference());
    if (!r || !r->host()) return nullptr;  // a nil reference
    auto* obj = new corba_object(r.get());
    r.release();
    std::unique_ptr<bldrkvorb> ext(new bldrkvorb());
    ext->object_reference(obj);
    auto* info = dynamic_cast<bldrkvorbinfo*>(ext->infoObject());
    int status = 0;
    held_data names{info->interfaceNameFromObject(obj, &status)};
    const char* name = KvStrPtrFromArray(names.v, 0);
    if (bldrextinfobase* registered = bldrExtInfoFromList(name)) ext->infoObject(registered);
    return bldrExtOrnObjectFromExtObj(names.take(), ext.release());
}
