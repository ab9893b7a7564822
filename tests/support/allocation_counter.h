#pragma once
// How many times this program has asked for heap memory so far. Linking the
// allocation_counter library replaces the global allocation functions of a
// test or benchmark program to count them.

long allocationCount();
