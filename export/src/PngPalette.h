#pragma once

#include "surface/Color.h"

#include <cstdint>
#include <vector>

namespace label::detail {

// Colours in the order they are first met; an index for each, up to a palette's 256.
class PaletteBuilder {
public:
    // The colour's index, or -1 when the palette is full without it.
    int indexOf(surface::Color c)
    {
        // Long runs of one colour: the last one looked up is nearly always the next.
        if (last_ >= 0 && colours_[std::size_t(last_)] == c)
            return last_;
        // A label without a caption has two or three colours: a look along them is quicker than
        // setting up a table. The smoothed edges' few hundred shades are found again in a table
        // at most a quarter full, made once the colours outgrow the look.
        if (slots_.empty()) {
            for (std::size_t i = 0; i < colours_.size(); ++i)
                if (colours_[i] == c)
                    return last_ = int(i);
            if (colours_.size() < kFewColours) {
                colours_.push_back(c);
                return last_ = int(colours_.size() - 1);
            }
            slots_.resize(kSlots);
            for (std::size_t i = 0; i < colours_.size(); ++i)
                *freeSlot(colours_[i]) = {colours_[i], int(i)};
        }
        for (std::uint32_t at = hash(c);; at = (at + 1) & (kSlots - 1)) {
            Slot& slot = slots_[at];
            if (slot.index < 0) {
                if (colours_.size() == 256)
                    return -1;
                slot = {c, int(colours_.size())};
                colours_.push_back(c);
                return last_ = slot.index;
            }
            if (slot.colour == c)
                return last_ = slot.index;
        }
    }
    surface::Color colourOf(int index) const { return colours_[std::size_t(index)]; }
    std::vector<surface::Color> take() { return std::move(colours_); }

private:
    static constexpr std::size_t kFewColours = 8;
    static constexpr int kSlotBits = 10;
    static constexpr std::uint32_t kSlots = 1u << kSlotBits;
    struct Slot {
        surface::Color colour = 0;
        int index = -1;
    };
    static std::uint32_t hash(surface::Color c) { return (c * 0x9E3779B1u) >> (32 - kSlotBits); }
    Slot* freeSlot(surface::Color c)
    {
        std::uint32_t at = hash(c);
        while (slots_[at].index >= 0)
            at = (at + 1) & (kSlots - 1);
        return &slots_[at];
    }
    std::vector<surface::Color> colours_;
    std::vector<Slot> slots_; // empty while the colours are few
    int last_ = -1;
};

} // namespace label::detail
