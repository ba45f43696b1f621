// The data a `view` page embeds, as the page's script reads it.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace graphics_parcel_test {

// The JSON between the capture's script tags; no "<" may appear in it, so
// nothing in the data can end the script element early.
inline nlohmann::json embedded(const std::string& page) {
    const std::string open = "<script id=\"capture\" type=\"application/json\">";
    const size_t begin = page.find(open);
    EXPECT_NE(begin, std::string::npos);
    const size_t from = begin + open.size();
    const std::string data = page.substr(from, page.find("</script>", from) - from);
    EXPECT_EQ(data.find('<'), std::string::npos);
    return nlohmann::json::parse(data);
}

// The bytes of the page's base64.
inline std::string embeddedBytes(const nlohmann::json& data) {
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    uint32_t group = 0;
    int bits = 0;
    for (const char c : data.at("bytes").at("base64").get<std::string>()) {
        if (c == '=') break;
        group = group << 6 | static_cast<uint32_t>(digits.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>(group >> bits & 0xff);
        }
    }
    return bytes;
}

}  // namespace graphics_parcel_test
