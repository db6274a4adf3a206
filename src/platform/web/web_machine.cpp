// Facts about the machine for the start panel's list, as far as a browser
// tells them: its name and version in place of the system's, the platform it
// runs on, the processor count and the memory it reports. A page learns
// neither the computer's name nor the user's.
#include <cmath>
#include <cstdio>

#include "platform/platform.h"
#include "platform/web/web_internal.h"

namespace plat {

namespace {

// The leading number of text at *p, stepping past it and past a '.' after it.
int TakeNumber(const std::string& text, size_t* p) {
    long value = 0;
    while (*p < text.size() && text[*p] >= '0' && text[*p] <= '9') {
        if (value < 100000000) value = value * 10 + (text[*p] - '0');
        ++*p;
    }
    if (*p < text.size() && text[*p] == '.') ++*p;
    return static_cast<int>(value);
}

}  // namespace

// Platform choice: the computer's name is what the browser tells of it, the
// processor count and the memory ("8 processors, 8 GB").
std::string GetComputerName() {
    std::string name;
    const int processors = zor_page_processor_count();
    if (processors > 0) name = std::to_string(processors) + (processors == 1 ? " processor" : " processors");
    const double gigabytes = zor_page_memory_gb();
    if (gigabytes > 0) {
        char memory[32];
        std::snprintf(memory, sizeof memory, gigabytes < 1 ? "%.2g GB" : "%.0f GB", gigabytes);
        name += (name.empty() ? "" : ", ") + std::string(memory);
    }
    return name;
}

std::string GetUserName() { return {}; }

// Platform choice: the system is the browser ("Chromium 120.0.6099.224"),
// its version numbers the browser's, and the service pack line names the
// platform the browser runs on ("Linux x86_64").
bool GetOsVersion(OsVersion* out) {
    if (out == nullptr) return false;
    out->system = web::TakePageString(zor_page_browser_name());
    out->release = web::TakePageString(zor_page_browser_version());
    out->extra = web::TakePageString(zor_page_browser_platform());
    size_t p = 0;
    out->major = TakeNumber(out->release, &p);
    out->minor = TakeNumber(out->release, &p);
    out->build = TakeNumber(out->release, &p);
    return !out->system.empty();
}

}  // namespace plat
