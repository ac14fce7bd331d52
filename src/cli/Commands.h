#pragma once

#include <QStringList>

// Each command group of zoltavik-cli lives in its own file and answers a process exit code.
// `args` are the words after the command name.
namespace zs::cli {
int init(const QStringList& args);    // InitCommands.cpp
int demo(const QStringList& args);    // InitCommands.cpp
int stock(const QStringList& args);   // StockCommands.cpp: balance, price, avgcost
int costs(const QStringList& args);   // StockCommands.cpp: rebuild
int report(const QStringList& args);  // ReportCommands.cpp
int exportList(const QStringList& args); // ReportCommands.cpp
int voucher(const QStringList& args);    // VoucherCommands.cpp: import, show, list, delete, print
} // namespace zs::cli
