#pragma once
// Reading and writing whole test files, and reading back a PDF: its pages,
// and its words and fonts as poppler's tools (poppler-utils) find them.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <vector>

// The file's bytes, or nothing when it cannot be read.
inline QByteArray fileContent(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The number of pages in a PDF written by Qt: one "/Type /Page" object each.
inline int pdfPageCount(const QByteArray& pdf)
{
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s")
            ++pages;
    return pages;
}

// The standard output of a command-line tool, or nothing when the tool is
// missing or fails. The wait only keeps a hung tool from stalling the suite.
inline QByteArray toolOutput(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

inline bool popplerToolsFound()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty();
}

// A word of a PDF's text and its box in points, (0, 0) being the page's
// top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};

// The words of a PDF's first page, as text extraction finds them; nothing when
// the page holds no text.
inline std::vector<PdfWord> pdfWords(const QString& path)
{
    const QString html = QString::fromUtf8(toolOutput(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
         QStringLiteral("1"), path, QStringLiteral("-")}));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.push_back({text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

inline QStringList pdfWordTexts(const QString& path)
{
    QStringList texts;
    for (const PdfWord& w : pdfWords(path))
        texts << w.text;
    return texts;
}

// The fonts a PDF uses, each with whether the file embeds it.
struct PdfFont {
    QString name;
    bool embedded = false;
};

inline std::vector<PdfFont> pdfFonts(const QString& path)
{
    // After two header lines, one line per font; its last five columns are
    // "emb sub uni object ID", and the name (no blanks) comes first.
    const QStringList lines =
        QString::fromUtf8(toolOutput(QStringLiteral("pdffonts"), {path})).split(QLatin1Char('\n'));
    std::vector<PdfFont> fonts;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (columns.size() >= 6)
            fonts.push_back({columns.first(), columns[columns.size() - 5] == QLatin1String("yes")});
    }
    return fonts;
}
