#pragma once

#include <QValidator>

// Holds a text box to a number of characters (code points), never half of one: QLineEdit's own
// limit counts UTF-16 units, so a character beyond U+FFFF at the limit would be cut in two.
// What is over the limit is dropped from just before the cursor, where typing and pasting put
// it; a lone surrogate is no character and is dropped too.
class CharacterLimit final : public QValidator {
    Q_OBJECT
public:
    CharacterLimit(int characters, QObject* parent);

    int characters() const { return characters_; }
    State validate(QString& input, int& pos) const override;

private:
    int characters_;
};
