#include "demo/ScaleData.h"

#include "db/DbError.h"

namespace zs::demo {

void generateScaleData(Database&, const ScaleOptions&, const Progress&)
{
    throw UserError(QStringLiteral("Bulk data generation is not built yet."));
}

} // namespace zs::demo
