/*
 * Finds the libpq already loaded in the process and fills one shared table of its function
 * pointers on first use; callers check loaded() or pipelines() before calling through it.
 */
#include "core/LibPq.h"

#include <dlfcn.h>

namespace korva {

namespace {

template <typename F> bool resolve(void *library, const char *name, F &function)
{
    // A name the library lacks leaves the pointer null and reports false.
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

const LibPq &libpq()
{
    // A function-local static is initialized once, even with concurrent callers, so every caller
    // shares one table.
    static const LibPq pq = [] {
        LibPq r;
        // RTLD_NOLOAD only finds a library already in the process; with none, the table stays
        // empty and loaded() is false.
        void *library = dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD);
        if (!library)
            return r;
        // The &= chain still resolves every name after a miss, but one missing required function
        // empties the whole table at the end.
        bool complete = true;
        complete &= resolve(library, "PQstatus", r.status);
        complete &= resolve(library, "PQtransactionStatus", r.transactionStatus);
        complete &= resolve(library, "PQerrorMessage", r.errorMessage);
        complete &= resolve(library, "PQsendQuery", r.sendQuery);
        complete &= resolve(library, "PQsendQueryParams", r.sendQueryParams);
        complete &= resolve(library, "PQgetResult", r.getResult);
        complete &= resolve(library, "PQisBusy", r.isBusy);
        complete &= resolve(library, "PQconsumeInput", r.consumeInput);
        complete &= resolve(library, "PQsocket", r.socket);
        complete &= resolve(library, "PQresultStatus", r.resultStatus);
        complete &= resolve(library, "PQresultErrorField", r.resultErrorField);
        complete &= resolve(library, "PQresultErrorMessage", r.resultErrorMessage);
        complete &= resolve(library, "PQntuples", r.ntuples);
        complete &= resolve(library, "PQnfields", r.nfields);
        complete &= resolve(library, "PQfname", r.fname);
        complete &= resolve(library, "PQftype", r.ftype);
        complete &= resolve(library, "PQgetisnull", r.getisnull);
        complete &= resolve(library, "PQgetvalue", r.getvalue);
        complete &= resolve(library, "PQgetlength", r.getlength);
        complete &= resolve(library, "PQunescapeBytea", r.unescapeBytea);
        complete &= resolve(library, "PQfreemem", r.freemem);
        complete &= resolve(library, "PQgetCancel", r.getCancel);
        complete &= resolve(library, "PQcancel", r.cancel);
        complete &= resolve(library, "PQfreeCancel", r.freeCancel);
        complete &= resolve(library, "PQclear", r.clear);
        // Pipeline functions are optional: their results are not counted, so an older libpq leaves
        // them null and pipelines() false.
        resolve(library, "PQenterPipelineMode", r.enterPipelineMode);
        resolve(library, "PQexitPipelineMode", r.exitPipelineMode);
        resolve(library, "PQpipelineSync", r.pipelineSync);
        // An empty table instead of a partial one keeps loaded(), which tests only clear, from
        // passing while another required function is null.
        return complete ? r : LibPq{};
    }();
    return pq;
}

} // namespace korva
