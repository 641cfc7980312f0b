#include "TextNotes.h"

#include "code39/Encodable.h"

#include <QStringList>

namespace {

// A list a sentence can hold: "a", "a and b", "a, b and c", and past a few "and 4 more".
QString Listed(const std::vector<char32_t>& characters)
{
    constexpr std::size_t kNamed = 6;
    QStringList names;
    for (std::size_t i = 0; i < characters.size() && i < kNamed; ++i)
        names << NamedCharacter(characters[i]);
    if (characters.size() > kNamed)
        names << QStringLiteral("%1 more").arg(characters.size() - kNamed);
    if (names.size() == 1)
        return names.front();
    const QString last = names.takeLast();
    return names.join(", ") + " and " + last;
}

} // namespace

QString CharacterNumber(char32_t c) { return QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar('0')).toUpper(); }

QString NamedCharacter(char32_t c)
{
    const QString shown = QString::fromUcs4(&c, 1);
    // A space or a mark that draws nothing would leave empty quotes.
    const bool prints = c != ' ' && !shown.isEmpty() && shown.at(0).isPrint() &&
                        shown.at(0).category() != QChar::Other_Format;
    return prints ? QStringLiteral("“%1”").arg(shown) : CharacterNumber(c);
}

QString Code128RefusalDetail(const surface::Text& text, std::size_t index)
{
    const char32_t c = text.characters().at(index);
    QString named = NamedCharacter(c);
    // Beyond ASCII the number tells apart characters that look alike.
    if (c >= 0x80 && named.startsWith(QStringLiteral("“")))
        named += QStringLiteral(" (%1)").arg(CharacterNumber(c));
    return QStringLiteral("%1, character %2 of the text, has no Code 128 symbol.").arg(named).arg(index + 1);
}

QString Code39Note(const surface::Text& text)
{
    const code39::Unencodable found = code39::UnencodableCharacters(text);
    QStringList sentences;
    if (!found.withoutBars.empty()) {
        QString s = QStringLiteral("Code 39 has no bars for %1").arg(Listed(found.withoutBars));
        s += found.startStop.empty() ? QStringLiteral(": the symbol reads “%1”.").arg(QString::fromStdString(found.reads))
                                     : QStringLiteral(".");
        sentences << s;
    }
    if (!found.startStop.empty())
        sentences << QStringLiteral("%1 inside the text %2 for Code 39's start and stop: the symbol does not read.")
                         .arg(Listed(found.startStop), found.startStop.size() == 1 ? "stands" : "stand");
    return sentences.join(' ');
}
