#include "statements/Commands.h"

#include "run/Messages.h"
#include "run/Session.h"

namespace tavrix {

void CommandStatement(Session& s) {
    switch (static_cast<int>(s.items.Value(1))) {
    default: break; // accepted words that do nothing
    }
}

} // namespace tavrix
