/*
 * Gives the system's current local date and time.
 */
#include "services/Clock.h"

namespace zs {

QDateTime Clock::now() const { return QDateTime::currentDateTime(); }

} // namespace zs
