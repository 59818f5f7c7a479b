/* The launcher's entry for an ARM build against glibc 2.34 or later, such
   as Debian's cross toolchain, linked with -nostartfiles in place of the C
   library's own start files; for both of the consoles' ABIs.

   Why: from glibc 2.34 on, the start files enter the C library through
   __libc_start_main@GLIBC_2.34, and they mark the program for a recent
   Linux. The consoles' firmwares have older glibcs (2.2.5 to 2.7) on Linux
   2.4.25 or 2.6.24, whose loaders refuse such a program outright. This entry
   does what the start files of those C libraries do, bound to the first
   version of __libc_start_main of the ABI: GLIBC_2.4 under the EABI, which
   every EABI glibc since provides, and GLIBC_2.0 under the old ABI. It
   carries no ABI note.

   It hands the C library no init and no fini function. An old glibc then
   runs none of the program's own constructors, so the launcher must have
   none (the binary check makes sure); a glibc of 2.34 or later runs them
   from the dynamic section. Either way main's return value goes to exit(),
   which flushes the standard streams.

   On entry, from the kernel and the dynamic loader: r0 is the loader's
   finalizer, sp points at argc, then argv, its NULL, and the environment.
   Every instruction here is one that the ARM920T (ARMv4T) has. */

	.syntax unified
	.arm
/* The ABI's first version comes from the build: launcher_*_first_version
   in cmake/abis.cmake. */
#ifndef LAUNCHER_FIRST_VERSION
#error "LAUNCHER_FIRST_VERSION: the first symbol version of glibc under the ABI"
#endif
	.symver	__libc_start_main, __libc_start_main@LAUNCHER_FIRST_VERSION

	.text
	.align	2
	.globl	_start
	.type	_start, %function
_start:
#ifdef __ARM_EABI__
	.fnstart
	.cantunwind
#endif
	mov	fp, #0		@ the outermost frame
	mov	lr, #0
	pop	{r1}		@ argc
	mov	r2, sp		@ argv
	push	{r2}		@ stack_end
	push	{r0}		@ rtld_fini
	mov	r3, #0		@ init: none
	push	{r3}		@ fini: none
	ldr	r0, =main	@ main as linked: right in a fixed-address executable alone
	@ __libc_start_main(main, argc, argv, init, fini, rtld_fini, stack_end)
	bl	__libc_start_main
	bl	abort		@ not reached: it ends the process with exit()
#ifdef __ARM_EABI__
	.fnend
#endif
	.size	_start, . - _start

#ifndef __ARM_EABI__
/* Under the old ABI, glibc 2.2.5 and 2.3.6 carry two stdios: the one of
   GLIBC_2.0 and the new one of GLIBC_2.1. A program that doesn't export
   _IO_stdin_used gets the old one's stdin, stdout and stderr, while its
   fopen is the new one's. The start files define it, with the version of
   the new stdio's streams; so does this entry, and the launcher exports it. */
	.section .rodata
	.align	2
	.globl	_IO_stdin_used
	.type	_IO_stdin_used, %object
	.size	_IO_stdin_used, 4
_IO_stdin_used:
	.long	0x20001	@ _G_IO_IO_FILE_VERSION of glibc: the new stdio
#endif

	.section .note.GNU-stack, "", %progbits
