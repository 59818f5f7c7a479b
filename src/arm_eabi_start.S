/* The launcher's entry for an ARM EABI build against glibc 2.34 or later,
   such as Debian's cross toolchain, linked with -nostartfiles in place of
   the C library's own start files.

   Why: from glibc 2.34 on, the start files enter the C library through
   __libc_start_main@GLIBC_2.34, and they mark the program for a recent
   Linux. The consoles' firmware has an older glibc (the Caanoo's is 2.7) on
   Linux 2.6.24, whose loader refuses such a program outright. This entry
   does what the start files of those C libraries do, bound to
   __libc_start_main@GLIBC_2.4, the first version of ARM's EABI, which every
   EABI glibc since provides; and it carries no ABI note.

   It hands the C library no init and no fini function. An old glibc then
   runs none of the program's own constructors, so the launcher must have
   none (the binary check makes sure); a glibc of 2.34 or later runs them
   from the dynamic section. Either way main's return value goes to exit(),
   which flushes the standard streams.

   On entry, from the kernel and the dynamic loader: r0 is the loader's
   finalizer, sp points at argc, then argv, its NULL, and the environment. */

	.syntax unified
	.arm
	.symver	__libc_start_main, __libc_start_main@GLIBC_2.4

	.text
	.align	2
	.globl	_start
	.type	_start, %function
_start:
	.fnstart
	.cantunwind
	mov	fp, #0		@ the outermost frame
	mov	lr, #0
	pop	{r1}		@ argc
	mov	r2, sp		@ argv
	push	{r2}		@ stack_end
	push	{r0}		@ rtld_fini
	mov	r3, #0		@ init: none
	push	{r3}		@ fini: none
	ldr	r0, =main
	@ __libc_start_main(main, argc, argv, init, fini, rtld_fini, stack_end)
	bl	__libc_start_main
	bl	abort		@ not reached: it ends the process with exit()
	.fnend
	.size	_start, . - _start

	.section .note.GNU-stack, "", %progbits
