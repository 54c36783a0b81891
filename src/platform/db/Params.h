/*
 * Keeps positional and named values in two separate lists. The constructors fill one list or the
 * other, and fromList and add append positional values. filterCondition reads the named list only
 * when its text has :NAME markers, and the positional list otherwise.
 */
#pragma once
// Values bound to a statement's parameters, either by position ("?") or by name (":EMPRESA").
// An invalid QVariant binds NULL.

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

namespace db {

class Params {
  public:
    Params() = default;
    Params(std::initializer_list<QVariant> positional) : positional_(positional) {}
    // Names are taken as Latin-1 and kept in the given order without a duplicate check;
    // filterCondition uses the first case-insensitive match.
    Params(std::initializer_list<std::pair<const char*, QVariant>> named) {
        for (const auto& [name, value] : named)
            named_.emplace_back(QString::fromLatin1(name), value);
    }
    static Params fromList(const QVariantList& values) {
        Params p;
        p.positional_.assign(values.begin(), values.end());
        return p;
    }

    Params& add(const QVariant& value) {
        positional_.push_back(value);
        return *this;
    }

    const std::vector<QVariant>& positional() const { return positional_; }
    const std::vector<std::pair<QString, QVariant>>& named() const { return named_; }

  private:
    std::vector<QVariant> positional_;
    std::vector<std::pair<QString, QVariant>> named_;
};

} // namespace db
