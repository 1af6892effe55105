/* Macro data values: integers, floats, strings, byte strings and arrays whose elements may
 * be missing. A value belongs to the task that made it. */
#ifndef KV_DATA_H
#define KV_DATA_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

enum KvDataKind { KV_NULL = 0, KV_INT = 1, KV_FLOAT = 2, KV_STRING = 3, KV_BINARY = 4, KV_ARRAY = 5 };

int KvDataKindOf(DataPtr v);

DataPtr KvMakeNullData(void);
DataPtr KvMakeIntData(long n);
DataPtr KvMakeFloatData(double d);
/* len -1: text is NUL-terminated. */
DataPtr KvMakeStrData(long len, const char* text);
DataPtr KvMakeBinaryData(long len, const void* bytes);
/* An array of n missing elements. */
DataPtr KvMakeArray(long n);

/* Set element index of arr, growing it. The returned array replaces the one given. The
 * adders copy their argument; AddData and AddArray take the value over. */
DataPtr KvAddIntToArray(DataPtr arr, long index, long n);
DataPtr KvAddFloatToArray(DataPtr arr, long index, double d);
DataPtr KvAddStrToArray(DataPtr arr, long index, const char* text);
DataPtr KvAddBinaryToArray(DataPtr arr, long index, long len, const void* bytes);
DataPtr KvAddArrayToArray(DataPtr arr, long index, DataPtr sub);
DataPtr KvAddDataToArray(DataPtr arr, long index, DataPtr v);

/* The element, or 0 when it is missing or past the end. The array keeps it. */
DataPtr KvArrayElement(DataPtr arr, long index);
DataPtr KvArrayFromArray(DataPtr arr, long index);
long KvArraySize(DataPtr arr);

int KvIsArray(DataPtr v);
int KvIsInt(DataPtr v);
int KvIsFloat(DataPtr v);
int KvIsNumber(DataPtr v);
int KvIsFloatable(DataPtr v);
int KvIsString(DataPtr v);
int KvIsBinary(DataPtr v);
int KvIsNull(DataPtr v);

long KvIntFromDataPtr(DataPtr v);
double KvFloatFromDataPtr(DataPtr v);
/* The value's own text (strings and byte strings); 0 for other kinds. */
const char* KvStrPtrFromDataPtr(DataPtr v);
/* Length of a string or byte string. */
long KvStrLenFromDataPtr(DataPtr v);
/* The bytes of a byte string (or a string) and their number in *length; 0 and length 0 for
 * other kinds. The value keeps them. */
const void* KvBinaryFromDataPtr(DataPtr v, long* length);
/* A copy of the text allocated with PELLpid_alloc. */
char* KvStrFromDataPtr(DataPtr v);

long KvIntFromArray(DataPtr arr, long index);
double KvFloatFromArray(DataPtr arr, long index);
const char* KvStrPtrFromArray(DataPtr arr, long index);
char* KvStrFromArray(DataPtr arr, long index);

void KvFreeData(DataPtr v);
void KvTaskFreeData(PID task, DataPtr v);
DataPtr KvCopyData(DataPtr v);
DataPtr KvTaskCopyData(PID task, DataPtr v);
/* Owner of a value. */
PID KvDataOwner(DataPtr v);

/* A value as bytes, to be written to a file and read back by another task: a block of the
 * host's in *buf, its length in *length; 0 when written. OrnDestroyDataBuf releases it. */
int OrnWriteDataToBuf(DataPtr v, char** buf, long* length);
void OrnDestroyDataBuf(char* buf);
/* The value written by OrnWriteDataToBuf, owned by task; none for bytes that hold no value. */
DataPtr OrnReadDataFromBuffer(PID task, const char* buf, long length);

KV_EXTERN_C_END

#endif
