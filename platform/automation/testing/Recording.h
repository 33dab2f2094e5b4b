// A recording stand-in for a data component: every call is kept as a line "name(arg|arg...)"
// (errorscount and Errors are not), and the script can make it count errors once a number of
// add calls were made, or fail one add call outright. Registration registers it under a ProgID
// for its lifetime.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Automation.h"

namespace automation::testing {

struct Script {
    std::vector<std::string> calls;
    int addCalls = 0;  // addVoucher, AddDetail and AddEntity calls made so far
    // errorscount gives the number of texts once this many add calls were made (0: never).
    int errorsAfter = 0;
    std::vector<std::string> errorTexts{"Error one"};
    int failAt = 0;  // the add call (from 1) that throws Failure with failure
    std::string failure = "Automation error";
    int objects = 0;  // objects created
};

class Recording : public Component {
  public:
    explicit Recording(std::shared_ptr<Script> script) : s_(std::move(script)) { ++s_->objects; }

    std::shared_ptr<Voucher> addVoucher(std::string& account, const std::string& reference,
                                        std::string& date, const std::string& time,
                                        std::string& date2) override {
        Add("addVoucher(" + account + "|" + reference + "|" + date + "|" + time + "|" + date2 +
            ")");
        return std::make_shared<Lines>(s_);
    }
    std::shared_ptr<Voucher> addVoucher(std::string& number, std::string& reference,
                                        std::string& date) override {
        Add("addVoucher(" + number + "|" + reference + "|" + date + ")");
        return std::make_shared<Lines>(s_);
    }
    std::shared_ptr<Voucher> addVoucher(const std::string& customer, std::string& date) override {
        Add("addVoucher(" + customer + "|" + date + ")");
        return std::make_shared<Lines>(s_);
    }
    void AddEntity(const std::string& code, const std::string& name, const std::string& line1,
                   const std::string& line2, const std::string& line3, std::int16_t& postcode,
                   const std::string& extra1, const std::string& extra2) override {
        Add("AddEntity(" + code + "|" + name + "|" + line1 + "|" + line2 + "|" + line3 + "|" +
            std::to_string(postcode) + "|" + extra1 + "|" + extra2 + ")");
    }
    void AddEntity(const std::string& code, const std::string& description,
                   const std::string& extra1, const std::string& extra2,
                   const std::string& extra3) override {
        Add("AddEntity(" + code + "|" + description + "|" + extra1 + "|" + extra2 + "|" + extra3 +
            ")");
    }
    int errorscount() override {
        return s_->errorsAfter > 0 && s_->addCalls >= s_->errorsAfter
                   ? static_cast<int>(s_->errorTexts.size())
                   : 0;
    }
    Error Errors(std::int16_t i) override {
        return {s_->errorTexts.at(static_cast<std::size_t>(i - 1))};
    }
    void createfile(bool test) override {
        s_->calls.push_back(std::string("createfile(") + (test ? "true" : "false") + ")");
    }

  private:
    class Lines : public Voucher {
      public:
        explicit Lines(std::shared_ptr<Script> s) : s_(std::move(s)) {}
        void AddDetail(const std::string& product, const std::string& quantity) override {
            Recording::Add(*s_, "AddDetail(" + product + "|" + quantity + ")");
        }
        void AddDetail(const std::string& product, const std::string& sign,
                       const std::string& quantity) override {
            Recording::Add(*s_, "AddDetail(" + product + "|" + sign + "|" + quantity + ")");
        }

      private:
        std::shared_ptr<Script> s_;
    };

    static void Add(Script& s, const std::string& call) {
        if (++s.addCalls == s.failAt) throw Failure(s.failure);
        s.calls.push_back(call);
    }
    void Add(const std::string& call) { Add(*s_, call); }

    std::shared_ptr<Script> s_;
};

// Registers a Recording over one script under progId; unregisters at the end of its life.
class Registration {
  public:
    explicit Registration(std::string progId, std::shared_ptr<Script> script = nullptr)
        : progId_(std::move(progId)), script_(script ? script : std::make_shared<Script>()) {
        Registry::Instance().Register(progId_, [s = script_] {
            return std::make_unique<Recording>(s);
        });
    }
    ~Registration() { Registry::Instance().Unregister(progId_); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    Script& script() { return *script_; }

  private:
    std::string progId_;
    std::shared_ptr<Script> script_;
};

}  // namespace automation::testing
