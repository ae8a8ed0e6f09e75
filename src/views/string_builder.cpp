/*
 * Edits a text in place at the front of a larger buffer. Methods that lengthen the text call
 * reserveFor first and only then write, and each edit sets length_ last. The space behind the text
 * is kept blank, so removing or shortening has to overwrite what it leaves behind.
 */
#include "views/string_builder.h"

#include <cstring>
#include <limits>

#include "season/errors.h"
#include "season/text.h"

namespace zb {

void cStringBuilder::ChunkSize(int32_t characters) {
    if (characters < 1) throw ZbError(err::InvalidCall);
    chunkSize_ = characters;
}

void cStringBuilder::reserveFor(int64_t needed) {
    // Sizes are added in 64 bits and checked before the resize, so a refused request leaves the
    // buffer as it was.
    if (needed > std::numeric_limits<int32_t>::max()) throw ZbError(err::OutOfMemory);
    int64_t capacity = Capacity();
    if (needed <= capacity) return;
    while (capacity < needed) capacity += chunkSize_;
    // Rounding up to whole chunks can pass the limit even when `needed` does not. With the default
    // chunk, 9000 characters need a capacity of 16384.
    if (capacity > std::numeric_limits<int32_t>::max()) throw ZbError(err::OutOfMemory);
    buffer_.resize(static_cast<size_t>(capacity), ' ');
}

void cStringBuilder::TheString(std::string_view text) {
    if (text.empty()) {
        buffer_.clear();
        buffer_.shrink_to_fit();
        length_ = 0;
        return;
    }
    reserveFor(static_cast<int64_t>(text.size()));
    buffer_.replace(0, text.size(), text);
    // Putting "xy" over "abcdef" would leave "cdef" in the free space; these four characters are
    // blanked.
    if (static_cast<int32_t>(text.size()) < length_)
        std::memset(buffer_.data() + text.size(), ' ', static_cast<size_t>(length_) - text.size());
    length_ = static_cast<int32_t>(text.size());
}

void cStringBuilder::Append(std::string_view text) {
    Insert(length_, text);
}

void cStringBuilder::Insert(int32_t index, std::string_view text) {
    if (index < 0 || index > length_) throw ZbError(err::SubscriptOutOfRange);
    if (text.empty()) return;
    reserveFor(static_cast<int64_t>(length_) + static_cast<int64_t>(text.size()));
    // Taken after reserveFor, since growing may move the buffer. The tail must move before the new
    // text is copied over its old place.
    char* at = buffer_.data() + index;
    std::memmove(at + text.size(), at, static_cast<size_t>(length_ - index));
    std::memcpy(at, text.data(), text.size());
    length_ += static_cast<int32_t>(text.size());
}

void cStringBuilder::Remove(int32_t index, int32_t count) {
    if (index < 0 || count < 0 || static_cast<int64_t>(index) + count > length_)
        throw ZbError(err::SubscriptOutOfRange);
    char* at = buffer_.data() + index;
    const size_t after = static_cast<size_t>(length_ - index - count);
    // Source and target can overlap, hence memmove. Removing 2 characters after the first of
    // "abcdef" moves "def" forward and blanks the last two places.
    std::memmove(at, at + count, after);
    std::memset(at + after, ' ', static_cast<size_t>(count));
    length_ -= count;
}

int32_t cStringBuilder::Find(std::string_view toFind, int32_t start, int16_t compare) const {
    if (toFind.empty()) return 0;
    if (start < 1) start = 1;
    std::string_view text(buffer_.data(), static_cast<size_t>(length_));
    std::string folded, needle(toFind);
    if (compare == 1) {
        // The view is pointed at the folded copy, which has to live until the search is done.
        folded = upper(text);
        text = folded;
        needle = upper(needle);
    }
    if (static_cast<size_t>(start - 1) > text.size()) return 0;
    const size_t at = text.find(needle, static_cast<size_t>(start - 1));
    return at == std::string_view::npos ? 0 : static_cast<int32_t>(at) + 1;
}

void cStringBuilder::HeapMinimize() {
    int32_t capacity = Capacity();
    if (capacity - length_ <= chunkSize_) return;
    while (capacity - length_ > chunkSize_) capacity -= chunkSize_;
    buffer_.resize(static_cast<size_t>(capacity));
    buffer_.shrink_to_fit();
}

}  // namespace zb
