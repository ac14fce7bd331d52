#include "reports/DefaultTemplates.h"

namespace zs::reports {

// Filled by the report module with the templates of every list.
void installDefaultTemplates(Database&, const ProgramFolder&) {}

} // namespace zs::reports
