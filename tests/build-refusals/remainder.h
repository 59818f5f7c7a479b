/* A remainder of two values known only at run time, in each file of the
   launcher that this is included in (-include): the compiler calls a helper
   of its own for it, __umodsi3 under the old ABI and __aeabi_uidivmod under
   the EABI. */
__attribute__((used)) static unsigned remainder_of(unsigned dividend, unsigned divisor)
{
    return dividend % divisor;
}
