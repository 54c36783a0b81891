#pragma once
// The authorisers who sign requisitions and purchase orders (POSCAJEROS): the rule for the user code
// an authoriser acts as, which requisitions look up by its exact text.

#include "platform/db/Session.h"

#include <QString>

namespace app {

class Authorisers {
  public:
    // The code of an existing user as plain decimal text (no blanks, no leading zeros), from what was
    // typed; anything else is refused.
    static QString userCodeText(db::Session& session, const QString& typed);
};

} // namespace app
