// The C++ loop a Python batch read is measured against: unmarshal a file's
// bytes into a parcel and read IspStatistics128Bin records from it one after
// another with readFromParcel into a vector, as decode_batch does.
// usage: stream_read FILE [REPETITIONS]   prints the fastest pass in seconds

#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128Bin.h>

#include "catalog/parcel.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include <malloc.h>

namespace {

using aidl::vendor::vantorel::hardware::graphics::IspStatistics128Bin;

// One pass: the records read, or none when the library refused one.
std::vector<IspStatistics128Bin> readAll(const std::vector<uint8_t>& bytes, size_t frameSize) {
    graphics_catalog::Parcel parcel;
    if (AParcel_unmarshal(parcel, bytes.data(), bytes.size()) != STATUS_OK) return {};
    std::vector<IspStatistics128Bin> records;
    records.reserve(bytes.size() / frameSize + 1);
    while (parcel.position() < parcel.size()) {
        if (records.emplace_back().readFromParcel(parcel) != STATUS_OK) return {};
    }
    return records;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: stream_read FILE [REPETITIONS]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && !in) {
        std::cerr << "stream_read: cannot read " << argv[1] << "\n";
        return 1;
    }
    const int repetitions = argc == 3 ? std::atoi(argv[2]) : 200;
    // Keep freed memory for the next pass, as a long-running process's
    // allocator does (glibc raises these thresholds itself once large blocks
    // are freed): a pass then measures the read, not the kernel's page faults.
    (void)mallopt(M_MMAP_THRESHOLD, 1 << 30);
    (void)mallopt(M_TRIM_THRESHOLD, 1 << 30);
    graphics_catalog::Parcel one;
    (void)IspStatistics128Bin{}.writeToParcel(one);
    const auto frameSize = static_cast<size_t>(one.size());

    double fastest = 1e300;
    size_t count = 0;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<IspStatistics128Bin> records = readAll(bytes, frameSize);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, took.count());
        count = records.size();
    }
    if (count == 0 && !bytes.empty()) {
        std::cerr << "stream_read: the library refused a record of " << argv[1] << "\n";
        return 1;
    }
    std::cout << fastest << " " << count << "\n";
    return 0;
}
