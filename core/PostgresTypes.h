#pragma once

namespace korva::pgtype {

// PostgreSQL type identifiers (pg_type.oid), fixed by the server's catalogue
// (its pg_type.h is a server header, not libpq's).
enum Oid : unsigned {
    Bool = 16,
    Bytea = 17,
    Int8 = 20,
    Int2 = 21,
    Int4 = 23,
    RegProc = 24,
    OidType = 26,
    Xid = 28,
    Cid = 29,
    Float4 = 700,
    Float8 = 701,
    AbsTime = 702,
    RelTime = 703,
    Money = 790,
    Date = 1082,
    Time = 1083,
    Timestamp = 1114,
    TimestampTz = 1184,
    TimeTz = 1266,
    Numeric = 1700,
    Void = 2278, // Qt's driver takes it for an OID column and reads it as int
};

} // namespace korva::pgtype
