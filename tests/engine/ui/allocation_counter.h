#pragma once
// How many times this test program has asked for heap memory so far.

long allocationCount();
