#pragma once

// For core's own sources only: libpq's header is a private include of the
// core library, so no public header may include this one.

#include <libpq-fe.h>

#include <memory>

namespace korva {

// The libpq that Qt's PostgreSQL driver loaded, found at run time. The module
// does not link libpq itself: a process on SQLite then never loads it (with
// its TLS and Kerberos libraries, some 6 MB), and a connection is always
// driven by the very library that made it.
struct LibPq
{
    decltype(&PQstatus) status = nullptr;
    decltype(&PQtransactionStatus) transactionStatus = nullptr;
    decltype(&PQerrorMessage) errorMessage = nullptr;
    decltype(&PQsendQuery) sendQuery = nullptr;
    decltype(&PQsendQueryParams) sendQueryParams = nullptr;
    decltype(&PQgetResult) getResult = nullptr;
    decltype(&PQisBusy) isBusy = nullptr;
    decltype(&PQconsumeInput) consumeInput = nullptr;
    decltype(&PQsocket) socket = nullptr;
    decltype(&PQresultStatus) resultStatus = nullptr;
    decltype(&PQresultErrorField) resultErrorField = nullptr;
    decltype(&PQresultErrorMessage) resultErrorMessage = nullptr;
    decltype(&PQclear) clear = nullptr;
    decltype(&PQntuples) ntuples = nullptr;
    decltype(&PQnfields) nfields = nullptr;
    decltype(&PQfname) fname = nullptr;
    decltype(&PQftype) ftype = nullptr;
    decltype(&PQgetisnull) getisnull = nullptr;
    decltype(&PQgetvalue) getvalue = nullptr;
    decltype(&PQgetlength) getlength = nullptr;
    decltype(&PQunescapeBytea) unescapeBytea = nullptr;
    decltype(&PQfreemem) freemem = nullptr;
    decltype(&PQgetCancel) getCancel = nullptr;
    decltype(&PQcancel) cancel = nullptr;
    decltype(&PQfreeCancel) freeCancel = nullptr;
    // Pipeline mode (libpq 14 and later); without it each statement is a
    // round trip of its own.
    decltype(&PQenterPipelineMode) enterPipelineMode = nullptr;
    decltype(&PQexitPipelineMode) exitPipelineMode = nullptr;
    decltype(&PQpipelineSync) pipelineSync = nullptr;

    bool loaded() const { return clear != nullptr; }
    bool pipelines() const { return enterPipelineMode && exitPipelineMode && pipelineSync; }
};

// Empty (loaded() false) when no libpq is in the process or one of the
// functions every statement needs is missing.
const LibPq &libpq();

struct PgResultDeleter
{
    void operator()(PGresult *r) const { libpq().clear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

} // namespace korva
