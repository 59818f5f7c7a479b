/* stat and fstat for an ARM build against glibc 2.33 or later, such as
   Debian's cross toolchain, whose headers bind them to stat@GLIBC_2.33 and
   fstat@GLIBC_2.33. The consoles' glibcs (2.2.5 to 2.7) have neither: their
   headers made each a call of __xstat or __fxstat, which take the version of
   struct stat first (_STAT_VER_LINUX, 3 on ARM), and libc_nonshared.a held
   stat and fstat for a call that wasn't inlined. Every glibc of either ABI
   has __xstat and __fxstat (GLIBC_2.0 under the old ABI, GLIBC_2.4 under the
   EABI) and fills the same struct stat, so these do as those did. Every
   instruction here is one that the ARM920T has. */

	.syntax unified
	.arm

	.text
	.align	2
	.globl	stat
	.type	stat, %function
stat:
	mov	r2, r1		@ buffer
	mov	r1, r0		@ path
	mov	r0, #3		@ _STAT_VER_LINUX
	b	__xstat
	.size	stat, . - stat

	.globl	fstat
	.type	fstat, %function
fstat:
	mov	r2, r1		@ buffer
	mov	r1, r0		@ descriptor
	mov	r0, #3		@ _STAT_VER_LINUX
	b	__fxstat
	.size	fstat, . - fstat

	.section .note.GNU-stack, "", %progbits
