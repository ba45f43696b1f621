// Compiled below C++17 by the test headers_need_cxx17, which expects the one
// message that names the standard and nothing from the headers behind it.
#include <aidl/vendor/vantorel/hardware/graphics/Graphics.h>

int main() { return 0; }
