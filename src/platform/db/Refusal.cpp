/*
 * A plain refusal keeps the given text; one built from a DbError keeps its userText and a copy of
 * the error.
 */
#include "platform/db/Refusal.h"

namespace db {

Refusal::Refusal(const QString& text, Severity severity)
    : std::runtime_error(text.toStdString()), text_(text), severity_(severity) {}

// what() carries the engine's text, while text() holds the Spanish sentence.
Refusal::Refusal(const DbError& error)
    : std::runtime_error(error.what()), text_(error.userText()), severity_(Severity::Error), dbError_(error) {
}

} // namespace db
