#pragma once

#include <QValidator>

#include <functional>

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
    // Called whenever characters are dropped for the limit, so a key that does nothing can say why.
    void setOnRefused(std::function<void()> onRefused) { onRefused_ = std::move(onRefused); }

private:
    int characters_;
    std::function<void()> onRefused_;
};
