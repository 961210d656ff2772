#pragma once

#include <QString>
#include <stdexcept>

// The root of the programs' own errors: each carries the text that reaches the user.
class EError : public std::runtime_error
{
public:
    explicit EError(const QString& message);
    QString Message() const { return QString::fromUtf8(what()); }
};

// A text or value that does not convert to the type asked for.
class EConvertError : public EError
{
public:
    using EError::EError;
};
