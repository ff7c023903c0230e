// QVAdDate: the promotion kit's time stamp, whole seconds since 1970 by the device clock.
// A codable record.
#pragma once

#include <cstdint>

#include "formats/QVCoding.h"

namespace quenvale {

class QVAdDate : public QVCoding {
public:
    /// Autoreleased; now.
    static QVAdDate* create();

    /// "seconds"; a stored date without it reads as now.
    void encodeWithCoder(QVCoder* coder) override;
    void initWithCoder(QVCoder* coder) override;

    int64_t getSeconds() const { return seconds; }
    /// Own seconds minus other's; own seconds when other is null.
    int64_t secondsSinceDate(const QVAdDate* other) const;

private:
    QVAdDate();

    // 64 bits, as every time of the game: the stored number is the same, any year fits.
    int64_t seconds;
};

} // namespace quenvale
