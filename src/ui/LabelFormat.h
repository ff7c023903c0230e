// LabelFormat: how a counting label writes its number.
#pragma once

enum LabelFormat {
    /// Two decimals below 100000, an integer from 100000 on.
    kLabelFormatDecimal = 1,
    /// Always an integer.
    kLabelFormatInteger = 2,
};
