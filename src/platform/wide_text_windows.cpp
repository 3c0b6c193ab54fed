// wide_text_windows.cpp -- UTF-8 and UTF-16 through MultiByteToWideChar and back.
#include <windows.h>

#include "platform/wide_text.h"

namespace kit {

// Both conversions call the Windows function twice, first without a buffer to learn the length,
// then to fill a string of that size. Empty input or a failed length query gives an empty string.
std::wstring WidenUtf8(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    const int size = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
    return wide;
}

std::string NarrowToUtf8(const wchar_t* wide) {
    if (wide == nullptr) return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return std::string();
    // n counts the terminating null, which the second call writes over the string's own.
    std::string utf8(static_cast<std::size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

}  // namespace kit
