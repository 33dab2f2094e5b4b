// An environment variable set (or removed, for a null value) for the life of the object and put
// back as it was afterwards. Header only, for the tests of every module; not part of the os
// library.
#pragma once

#include <stdlib.h>

#include <string>

namespace os::testing {

class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* v = ::getenv(name)) old_ = v, had_ = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace os::testing
