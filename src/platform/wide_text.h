// wide_text.h -- UTF-8 to and from the UTF-16 that Windows' own calls take (Windows only).
#pragma once

#include <string>

namespace kit {

std::wstring WidenUtf8(const std::string& utf8);
std::string NarrowToUtf8(const wchar_t* wide);

}  // namespace kit
