#pragma once
// Every row of a query as one line of text, values joined by "|", for comparing two databases or two
// runs of the same step.

#include "platform/db/Session.h"

#include <QString>
#include <QStringList>

namespace test {

QStringList rowsAsText(db::Session& session, const QString& sql);

} // namespace test
