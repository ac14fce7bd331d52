#pragma once

#include "cli/Options.h"

// Each command group of zoltavik-cli declares its commands in its own file; main.cpp lists the
// groups. See Options.h for how a command declares its options.
namespace zs::cli {
QList<Command> initCommands();   // InitCommands.cpp: init, demo
QList<Command> stockCommands();  // StockCommands.cpp: stock balance|price|avgcost|recode, costs rebuild
QList<Command> reportCommands(); // ReportCommands.cpp: report, export
QList<Command> recipeCommands(); // RecipeCommands.cpp: costs products|recipes, recipe check|show, product balance
QList<Command> voucherCommands(); // VoucherCommands.cpp: voucher import|show|list|delete|print
QList<Command> productionCommands(); // ProductionCommands.cpp: production auto|manual
QList<Command> productVoucherCommands(); // ProductVoucherCommands.cpp: product-voucher import
QList<Command> countCommands();   // CountCommands.cpp: count import|approve
QList<Command> dbCommands();      // DbCommands.cpp: db check
} // namespace zs::cli
