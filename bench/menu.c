/* The benchmark's stand-in menu: it ends at once. */
int main(void)
{
    return 0;
}
