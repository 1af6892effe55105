// The graphics library's exported calls as the host's converter binds them: from the table
// set with kvs::setConverterExports, else from GEGetExportTable in the process.
#ifndef KV_CONVERTER_CVTEXPORTS_H
#define KV_CONVERTER_CVTEXPORTS_H

namespace kvs {

// The exported call of that name, or null when no table is known or it has no such entry.
void* converterExport(const char* name);

}  // namespace kvs

#endif
