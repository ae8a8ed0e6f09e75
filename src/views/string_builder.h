#pragma once
// cStringBuilder gathers a long text from many parts: the text sits at the
// front of a larger buffer that grows in whole chunks, so an append copies
// only the new characters. Lengths, capacities and indexes count
// characters (bytes of Windows-1252 text).

#include <cstdint>
#include <string>
#include <string_view>

namespace zb {

class cStringBuilder {
public:
    static constexpr int32_t kDefaultChunkSize = 8192;

    int32_t Length() const { return length_; }
    int32_t Capacity() const { return static_cast<int32_t>(buffer_.size()); }
    int32_t ChunkSize() const { return chunkSize_; }
    // Applies to later growth only. A step below 1 could never make room,
    // so it is refused with the invalid-call error.
    void ChunkSize(int32_t characters);

    std::string ToString() const { return buffer_.substr(0, static_cast<size_t>(length_)); }
    // Replaces the whole text; an empty one also gives the buffer back.
    void TheString(std::string_view text);

    void Append(std::string_view text);
    void AppendByVal(std::string_view text) { Append(text); }
    // Puts text after the first `index` characters (0..Length); another
    // index raises the subscript error and changes nothing.
    void Insert(int32_t index, std::string_view text);
    void InsertByVal(int32_t index, std::string_view text) { Insert(index, text); }
    // Removes `count` characters after the first `index`; a range outside
    // the text raises the subscript error and changes nothing.
    void Remove(int32_t index, int32_t count);
    // The 1-based position of the first match wholly inside the text, from
    // `start` (1 when below 1); 0 when there is none or `toFind` is empty.
    // `compare` 1 ignores the case of ASCII letters, 0 compares exactly.
    int32_t Find(std::string_view toFind, int32_t start = 1, int16_t compare = 0) const;
    // Gives back whole free chunks while more than one chunk is free.
    void HeapMinimize();

private:
    // Adds blank chunks until `needed` characters fit.
    void reserveFor(int64_t needed);

    std::string buffer_;  // the text, then free blanks up to the capacity
    int32_t length_ = 0;
    int32_t chunkSize_ = kDefaultChunkSize;
};

}  // namespace zb
