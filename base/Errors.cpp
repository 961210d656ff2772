#include "base/Errors.h"

// Stores the message as UTF-8 bytes, which Message decodes back.
EError::EError(const QString& message) : std::runtime_error(message.toStdString()) {}
