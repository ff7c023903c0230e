// The version text of the ZEVav toolkit.
#pragma once

/// "ZEVav 1.3.0".
const char* ZEVavVersion();
