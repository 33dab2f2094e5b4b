// The write-fault fixture of the saves' tests lives with the shared records' tests.
#pragma once

#include "shared/records/tests/WriteFaults.h"
