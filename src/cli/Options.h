#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>
#include <stdexcept>

class QTextStream;

namespace zs::cli {

// A mistake in how a command was called: an unknown option, a missing or bad value, a missing
// required option. zoltavik-cli answers it with the command's usage and exit code 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One option a command takes: "--name VALUE", or "--name" alone for a flag.
struct OptionSpec {
    enum class Kind {
        Text,   // any value that does not start with "--"
        Date,   // DD.MM.YYYY
        Number, // a whole number above 0
        Flag,   // no value: present or not (--yes)
    };
    QString name; // with its dashes: "--stock"
    Kind kind = Kind::Text;
    bool required = false;
    QString value; // what the help shows for the value: "KOD", "DOSYA"
    QString help;  // one Turkish line for the help
    bool repeatable{}; // may be given several times (--product A --product B)
};

// The options of one call, checked against the command's declarations. Every value is present
// and well formed once parse() has answered; nothing else is accepted.
class Options {
public:
    // Throws UsageError for an unknown option, an option given twice, a missing value (also when
    // the next word is another option), a bad date or number, or a required option left out.
    static Options parse(const QStringList& args, const QList<OptionSpec>& specs);

    bool has(const QString& name) const { return m_values.contains(name); }
    QString text(const QString& name, const QString& fallback = {}) const { return m_values.value(name, fallback); }
    // Every value of a repeatable option, in the order given.
    QStringList texts(const QString& name) const { return m_repeated.value(name); }
    // Invalid when the option was not given.
    QDate date(const QString& name) const;
    int number(const QString& name, int fallback = 0) const;

private:
    QMap<QString, QString> m_values;
    QMap<QString, QStringList> m_repeated;
};

// A batch command: the words that name it, what it takes and what it does.
//
// A command group declares its commands in its own file and lists them in main.cpp:
//
//     Command{{"stock", "balance"}, "Bir deponun stok miktarı",
//             {{"--stock", Kind::Text, true, "KOD", "stok kodu"},
//              {"--date", Kind::Date, false, "GG.AA.YYYY", "o günün sonundaki miktar"}},
//             [](const Options& o) { ... return 0; }}
//
// `run` answers the exit code (0 done); it throws UserError (exit 1, message on stderr) for a
// refusal and UsageError (exit 2) for a call the options cannot express (two options that exclude
// each other). Commands that open a session (the default) also take --company and --user.
struct Command {
    QStringList words;
    QString summary;
    QList<OptionSpec> options;
    std::function<int(const Options&)> run;
    bool session = true;

    // The declared options with --company and --user added for a session command.
    QList<OptionSpec> allOptions() const;
};

// The program's help: every command with its options.
QString programUsage(const QList<Command>& commands);
// One command's usage lines.
QString commandUsage(const Command& command);

// Finds the command named by the first words of `args`, parses the rest and runs it. Answers the
// exit code: the command's own, 1 for a refusal or a database error (message on `err`), 2 for a
// usage mistake (message and the command's usage on `err`).
int dispatch(const QList<Command>& commands, const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace zs::cli
