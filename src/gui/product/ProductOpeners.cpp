#include "product/ProductOpeners.h"

namespace zs {

bool productScreenReady(ProductScreen)
{
    return false;
}

bool openRecipeEditor(Session&, QWidget*, int)
{
    return false;
}

bool openProductMovements(Session&, QWidget*, const QString&, const QString&)
{
    return false;
}

bool openManualProduction(Session&, QWidget*, const QString&)
{
    return false;
}

} // namespace zs
