// Automation objects of other vendors, created by their ProgID and called by name: one C++
// interface holds every call the programs make on them, and a registry maps ProgIDs
// (case-insensitive, as the names of such objects are) to factories. Nothing is registered by
// the programs themselves: a component is installed by registering its factory. A name nothing
// registered fails as a missing component does, with "Cannot create object " + ProgID.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace automation {

// A call that failed outright (the object missing, a call refused): what() is its description.
class Failure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One voucher opened by addVoucher; its lines are added to it.
class Voucher {
  public:
    virtual ~Voucher() = default;
    virtual void AddDetail(const std::string& product, const std::string& quantity) = 0;
    virtual void AddDetail(const std::string& product, const std::string& sign,
                           const std::string& quantity) = 0;
};

// What Errors(i) gives: the error's text.
struct Error {
    std::string Text;
};

// An object of a data component. Arguments passed by reference may be changed by the object.
class Component {
  public:
    virtual ~Component() = default;
    // Orders: account, order reference, date, time hhmm, date.
    virtual std::shared_ptr<Voucher> addVoucher(std::string& account, const std::string& reference,
                                                std::string& date, const std::string& time,
                                                std::string& date2) = 0;
    // Contra: customer number, voucher reference, delivery date.
    virtual std::shared_ptr<Voucher> addVoucher(std::string& number, std::string& reference,
                                                std::string& date) = 0;
    // Sell-through: customer reference, date.
    virtual std::shared_ptr<Voucher> addVoucher(const std::string& customer, std::string& date) = 0;
    // Customer: code, name, three address lines, postcode, two more values.
    virtual void AddEntity(const std::string& code, const std::string& name,
                           const std::string& line1, const std::string& line2,
                           const std::string& line3, std::int16_t& postcode,
                           const std::string& extra1, const std::string& extra2) = 0;
    // Product: code, description, three more values.
    virtual void AddEntity(const std::string& code, const std::string& description,
                           const std::string& extra1, const std::string& extra2,
                           const std::string& extra3) = 0;
    // Non-zero once the object has recorded an error.
    virtual int errorscount() = 0;
    // Error i, 1 to errorscount().
    virtual Error Errors(std::int16_t i) = 0;
    // Writes the object's transfer file.
    virtual void createfile(bool test) = 0;
};

using Factory = std::function<std::unique_ptr<Component>()>;

class Registry {
  public:
    // The registry the programs create their objects from.
    static Registry& Instance();

    void Register(const std::string& progId, Factory factory);
    void Unregister(const std::string& progId);
    // A new object of the ProgID; Failure "Cannot create object " + progId when none is
    // registered or its factory gives none.
    std::unique_ptr<Component> Create(const std::string& progId) const;

  private:
    std::map<std::string, Factory> factories_;
};

// Registry::Instance().Create(progId).
std::unique_ptr<Component> CreateObject(const std::string& progId);

}  // namespace automation
