/*
 * Checks the ini-style WorkstationSettings file. read() returns a stored value or writes the
 * default into its section, and readLine() finds a bare key=value line wherever it stands. value()
 * and lineValue() only look, never writing or creating the file. Lines the class does not own,
 * such as comments and blank lines, survive each write.
 */
#include "services/WorkstationSettings.h"

#include "support/TestSession.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// These helpers do no error handling: a failed open yields an empty text or writes nothing.
QString readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}
void writeAll(const QString& path, const QString& text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
}
} // namespace

TEST(WorkstationSettings, ReadWritesTheDefaultBackAndKeepsOtherLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("zoltavik.ini");
    writeAll(path, "; not ours\n[Yazicilar]\n12.html=Mutfak\n\n[Diger]\nA=1\n");
    zs::WorkstationSettings ws(path);
    EXPECT_EQ(ws.read("Yazicilar", "12.html", ""), QStringLiteral("Mutfak"));
    // A missing key with an empty default reads back as a null QString.
    EXPECT_EQ(ws.read("Yazicilar", "13.html", ""), QString());
    // The new key goes after the section's last key and before the blank line, as the final file
    // content shows.
    ws.write("Yazicilar", "13.html", "Bar");
    EXPECT_EQ(ws.read("Yazicilar", "13.html", ""), QStringLiteral("Bar"));
    EXPECT_EQ(ws.read("", "", "v"), QStringLiteral("v")); // empty section and key become X
    // The foreign comment, the blank line and the other section stay in place, and the defaulted X
    // section is appended at the end.
    EXPECT_EQ(readAll(path), QStringLiteral("; not ours\n[Yazicilar]\n12.html=Mutfak\n13.html=Bar\n\n[Diger]\nA=1\n[X]\nX=v\n"));
}

TEST(WorkstationSettings, YaziciBulLineIsFoundWhereverItStands)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("zoltavik.ini");
    writeAll(path, "[Yazicilar]\n1.html=A\nYaziciBul=1\n");
    zs::WorkstationSettings ws(path);
    // YaziciBul stands inside [Yazicilar], yet readLine() finds it regardless of section.
    EXPECT_EQ(ws.readLine("YaziciBul", "0"), QStringLiteral("1"));

    const QString fresh = dir.filePath("fresh.ini");
    zs::WorkstationSettings empty(fresh);
    EXPECT_EQ(empty.readLine("YaziciBul", "0"), QStringLiteral("0"));
    // On a missing file, readLine() creates it holding only the default line.
    EXPECT_EQ(readAll(fresh), QStringLiteral("YaziciBul=0\n"));
    writeAll(fresh, "YaziciBul=\nx=1\n");
    // The same object sees the file rewritten behind it, so it rereads the file. An empty value
    // counts as missing: the default is returned and written into that line, and x=1 stays after
    // it.
    EXPECT_EQ(empty.readLine("YaziciBul", "0"), QStringLiteral("0"));
    EXPECT_EQ(readAll(fresh), QStringLiteral("YaziciBul=0\nx=1\n"));
}

// What printing reads: the values without a write, so that a print that went nowhere leaves the
// file as it was (no "[Yazicilar] 3.html=" behind it).
TEST(WorkstationSettings, ValuesAreReadWithoutWritingAnything)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("zoltavik.ini");
    const QString text = QStringLiteral("[Yazicilar]\n12.html=Mutfak\n13.html=\nYaziciBul=1\n");
    writeAll(path, text);
    zs::WorkstationSettings ws(path);
    EXPECT_EQ(ws.value("Yazicilar", "12.html"), QStringLiteral("Mutfak"));
    // A key with nothing after the equals sign reads as empty, the same as the absent 3.html.
    EXPECT_EQ(ws.value("Yazicilar", "13.html"), QString());
    EXPECT_EQ(ws.value("Yazicilar", "3.html"), QString());
    EXPECT_EQ(ws.lineValue("YaziciBul"), QStringLiteral("1"));
    EXPECT_EQ(ws.lineValue("Yok"), QString());
    EXPECT_EQ(readAll(path), text);
    zs::WorkstationSettings none(dir.filePath("none.ini"));
    EXPECT_EQ(none.value("Yazicilar", "3.html"), QString());
    EXPECT_EQ(none.lineValue("YaziciBul"), QString());
    EXPECT_FALSE(QFile::exists(dir.filePath("none.ini")));
}
