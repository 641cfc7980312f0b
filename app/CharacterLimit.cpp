#include "CharacterLimit.h"

#include <algorithm>

CharacterLimit::CharacterLimit(int characters, QObject* parent) : QValidator(parent), characters_(characters) {}

QValidator::State CharacterLimit::validate(QString& input, int& pos) const
{
    // Whole characters only.
    for (qsizetype i = 0; i < input.size();) {
        const bool pair = i + 1 < input.size() && input[i].isHighSurrogate() && input[i + 1].isLowSurrogate();
        if (pair) {
            i += 2;
        } else if (input[i].isSurrogate()) {
            input.remove(i, 1);
            if (pos > i)
                --pos;
        } else {
            ++i;
        }
    }
    const auto widthBefore = [&input](qsizetype at) {
        return at >= 2 && input[at - 1].isLowSurrogate() && input[at - 2].isHighSurrogate() ? 2 : 1;
    };
    pos = int(std::clamp<qsizetype>(pos, 0, input.size()));
    qsizetype excess = input.toUcs4().size() - characters_;
    if (excess > 0 && onRefused_)
        onRefused_();
    for (; excess > 0 && pos > 0; --excess) {
        const int width = widthBefore(pos);
        input.remove(pos - width, width);
        pos -= width;
    }
    for (; excess > 0; --excess)
        input.chop(widthBefore(input.size()));
    return Acceptable;
}
