// Makes password hashing fail for a while: the process's address space is capped a little above
// what it uses now, so the hash's large work area cannot be had. The cap is lifted again when
// the guard goes.
#pragma once

#include <sys/resource.h>

#include <fstream>
#include <string>

class HashFailure {
  public:
    HashFailure() {
        ::getrlimit(RLIMIT_AS, &saved_);
        rlimit cap = saved_;
        cap.rlim_cur = static_cast<rlim_t>(UsedKb() + 8 * 1024) * 1024;
        ::setrlimit(RLIMIT_AS, &cap);
    }
    ~HashFailure() { ::setrlimit(RLIMIT_AS, &saved_); }
    HashFailure(const HashFailure&) = delete;
    HashFailure& operator=(const HashFailure&) = delete;

  private:
    static long UsedKb() {
        std::ifstream in("/proc/self/status");
        for (std::string key; in >> key;) {
            if (key == "VmSize:") {
                long kb = 0;
                in >> kb;
                return kb;
            }
            std::getline(in, key);
        }
        return 0;
    }
    rlimit saved_{};
};
