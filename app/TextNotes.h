#pragma once

#include "surface/Text.h"

#include <QString>

#include <cstddef>

// What the window tells of a text that a symbol cannot carry as it stands, in words a user
// reads beside the picture or under a message.

// One character as a user can find it in the box: in quotes, or by its number (U+0009) when it
// prints nothing (a tab, a control character).
QString NamedCharacter(char32_t c);
QString CharacterNumber(char32_t c);

// The detail under Code 128's refusal: which character of the text it is about.
QString Code128RefusalDetail(const surface::Text& text, std::size_t index);

// The note beside the Code 39 picture: the characters it has no bars for and what the bars
// read instead, or that a start/stop character inside makes the symbol unreadable; empty when
// the bars carry the whole text.
QString Code39Note(const surface::Text& text);
