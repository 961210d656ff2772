#pragma once

#include "base/Errors.h"

// Every error the record store raises carries the text that reaches the user. Values that do
// not convert to a field's type raise the common EConvertError.
class EStoreError : public EError
{
public:
    using EError::EError;
};

// Table errors: unknown fields, wrong state, duplicate keys, locale.
class EMemTableError : public EStoreError
{
public:
    using EStoreError::EStoreError;
};

// Reading or writing a stream: "Stream read error", "Invalid stream format", ...
class EStreamError : public EStoreError
{
public:
    using EStoreError::EStoreError;
};

// "Cannot create file %s" and "Cannot open file %s".
class EFileError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};
