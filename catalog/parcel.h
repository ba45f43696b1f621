// A parcel owned by its user (a tool, a test, a fuzzer), and byte-level views of it.
#pragma once

#include <android/binder_parcel.h>
#include <binder_host/parcel_host.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

namespace graphics_catalog {

class Parcel {
  public:
    Parcel() : parcel_(AParcel_create()) {}
    Parcel(Parcel&& other) noexcept : parcel_(other.parcel_) { other.parcel_ = nullptr; }
    Parcel(const Parcel&) = delete;
    Parcel& operator=(const Parcel&) = delete;
    ~Parcel() { AParcel_delete(parcel_); }

    // A parcel holding exactly these bytes, positioned at 0.
    static Parcel ofBytes(const std::vector<uint8_t>& bytes) {
        Parcel parcel;
        parcel.load(bytes);
        return parcel;
    }
    // A parcel holding these int32 words, little-endian, positioned at 0.
    static Parcel ofWords(std::initializer_list<int32_t> words) {
        return ofBytes(wordBytes(std::vector<int32_t>(words)));
    }

    void load(const std::vector<uint8_t>& bytes) { (void)AParcel_unmarshal(parcel_, bytes.data(), bytes.size()); }

    AParcel* get() { return parcel_; }
    const AParcel* get() const { return parcel_; }
    operator AParcel*() { return parcel_; }
    operator const AParcel*() const { return parcel_; }

    int32_t position() const { return AParcel_getDataPosition(parcel_); }
    void seek(int32_t position) const { (void)AParcel_setDataPosition(parcel_, position); }
    int32_t size() const { return AParcel_getDataSize(parcel_); }
    void limit(int32_t maxDataSize) { AParcelHost_setDataSizeLimit(parcel_, maxDataSize); }

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out(static_cast<size_t>(size()));
        (void)AParcel_marshal(parcel_, out.data(), 0, out.size());
        return out;
    }
    // The data as int32 words; a trailing partial word is dropped.
    std::vector<int32_t> words() const {
        const std::vector<uint8_t> raw = bytes();
        std::vector<int32_t> out(raw.size() / 4);
        if (!out.empty()) std::memcpy(out.data(), raw.data(), out.size() * 4);
        return out;
    }

    static std::vector<uint8_t> wordBytes(const std::vector<int32_t>& words) {
        std::vector<uint8_t> out(words.size() * 4);
        if (!out.empty()) std::memcpy(out.data(), words.data(), out.size());
        return out;
    }

  private:
    AParcel* parcel_;
};

// The library's bytes for a record. Writing into a parcel without a size
// limit fails only when memory runs out.
template <typename Record>
std::vector<uint8_t> imageOf(const Record& record) {
    Parcel parcel;
    if (record.writeToParcel(parcel) != STATUS_OK) throw std::bad_alloc();
    return parcel.bytes();
}

// "04000000 01000000 ..." : bytes grouped in words, the way parcels are read.
inline std::string hexWords(const std::vector<uint8_t>& bytes) {
    std::string out;
    char digits[3];
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0 && i % 4 == 0) out += ' ';
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        out += digits;
    }
    return out;
}

}  // namespace graphics_catalog
