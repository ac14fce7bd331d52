#pragma once

namespace zs {
class Database;
class ProgramFolder;
}

namespace zs::reports {

// Copies the program's default templates into the "rapor" folder (never overwriting a user's
// edited file) and registers the missing ones in RAPOR. Run by `zoltavik-cli init` and `demo`.
void installDefaultTemplates(Database& period, const ProgramFolder& folder);

} // namespace zs::reports
