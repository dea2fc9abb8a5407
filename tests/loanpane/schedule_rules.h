// What every schedule must hold, with or without rate changes: periods
// numbered from 1; payment = principal + interest; each period's interest is
// the month's interest on the balance before it, at the rate in force that
// period; the balance falls by the principal part and the prepayment; it ends
// at 0, so the principal parts and prepayments add up to the loan exactly,
// and the schedule's sums are the sums of its rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loan_schedule.h"

namespace tallora::loan {

// `rate` is the rate from the first period; each change takes over from its period on.
inline void ExpectConsistent(const Schedule& s, Fen loan, RateUnits rate,
                             const std::vector<RateChange>& changes = {}) {
    Fen balance = loan, principal = 0, interest = 0, prepaid = 0;
    ASSERT_FALSE(s.rows.empty());
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const Row& r = s.rows[i];
        SCOPED_TRACE("period " + std::to_string(r.period));
        for (const RateChange& c : changes)
            if (c.fromPeriod == r.period) rate = c.rate;
        EXPECT_EQ(r.period, static_cast<int>(i) + 1);
        EXPECT_EQ(r.payment, r.principal + r.interest);
        EXPECT_EQ(r.interest, MonthInterest(balance, rate));
        EXPECT_GE(r.principal, 0);
        balance -= r.principal + r.prepaid;
        EXPECT_EQ(r.remaining, balance);
        principal += r.principal;
        interest += r.interest;
        prepaid += r.prepaid;
    }
    EXPECT_EQ(balance, 0);
    EXPECT_EQ(principal + prepaid, loan);
    EXPECT_EQ(s.principal, principal);
    EXPECT_EQ(s.interest, interest);
    EXPECT_EQ(s.prepaid, prepaid);
    EXPECT_EQ(s.Total(), loan + interest);
}

}  // namespace tallora::loan
