// The registry of automation factories.
#include "platform/automation/Automation.h"

#include <cctype>

namespace automation {

namespace {

// The cast to unsigned char matters for bytes above 127: where char is signed they would reach
// tolower as negative numbers, for which it is undefined.
std::string Folded(const std::string& progId) {
    std::string s = progId;
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

void Registry::Register(const std::string& progId, Factory factory) {
    // Registering a name again, in whatever case, replaces its earlier factory.
    factories_[Folded(progId)] = std::move(factory);
}

void Registry::Unregister(const std::string& progId) {
    factories_.erase(Folded(progId));
}

std::unique_ptr<Component> Registry::Create(const std::string& progId) const {
    const auto it = factories_.find(Folded(progId));
    std::unique_ptr<Component> obj;
    // An empty factory is not called, since std::function would throw bad_function_call, which
    // callers catching Failure would miss.
    if (it != factories_.end() && it->second) obj = it->second();
    if (!obj) throw Failure("Cannot create object " + progId);
    return obj;
}

std::unique_ptr<Component> CreateObject(const std::string& progId) {
    return Registry::Instance().Create(progId);
}

}  // namespace automation
