// Defines one global integer, set to zero, and nothing else.
int heft_placeholder = 0;
