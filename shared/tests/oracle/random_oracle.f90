! Prints pseudo-random REAL*4, REAL*8 and INTEGER values through the formats
! the toolchain prints most, one line per value and format:
!     f 3F800000 (f10.5) |   1.00000|
! The build compiles this program when gfortran is found, and
! records_oracle_test.cpp formats every value again and compares the field.
! The values mix any bit pattern (NaN, infinities, denormals), magnitudes
! from 1e-8 to 1e8, mantissas of a few bits (exact decimal ties) and values
! a few units in the last place from a power of ten.
program random_oracle
  implicit none
  integer, parameter :: nreal = 1500, nint = 600
  character(len=10), parameter :: rfmt(7) = [character(len=10) :: '(f10.5)', '(f10.3)', &
       '(e13.5)', '(1pe13.5)', '(e16.8)', '(e14.6)', '(g13.5)']
  integer, parameter :: rw(7) = [10, 10, 13, 13, 16, 14, 13]
  integer(8) :: seed
  integer :: n, j
  integer(4) :: b4, iv
  integer(8) :: b8
  character(len=40) :: buf

  seed = 20240611_8
  do n = 1, nreal
    b4 = float_bits()
    do j = 1, 7
      write(buf, rfmt(j)) transfer(b4, 1.0_4)
      write(*, '(a,z8.8,1x,a,1x,a)') 'f ', b4, trim(rfmt(j)), '|' // buf(1:rw(j)) // '|'
    end do
  end do
  do n = 1, nreal
    b8 = double_bits()
    do j = 1, 7
      write(buf, rfmt(j)) transfer(b8, 1.0_8)
      write(*, '(a,z16.16,1x,a,1x,a)') 'd ', b8, trim(rfmt(j)), '|' // buf(1:rw(j)) // '|'
    end do
  end do
  do n = 1, nint
    iv = random_integer()
    write(buf, '(i8)') iv
    write(*, '(a,i0,1x,a,1x,a)') 'i ', iv, '(i8)', '|' // buf(1:8) // '|'
  end do

contains

  ! 31 pseudo-random bits (Park and Miller's minimal standard generator).
  integer(8) function next()
    seed = mod(48271_8 * seed, 2147483647_8)
    next = seed
  end function

  integer(8) function bits32()
    bits32 = ior(ishft(iand(next(), 65535_8), 16), iand(next(), 65535_8))
  end function

  integer(4) function float_bits()
    integer(8) :: r, e, m, s
    integer :: k, steps
    real(4) :: x
    s = iand(next(), 1_8)
    select case (mod(next(), 4_8))
    case (0)
      r = bits32()
    case (1)
      e = 127 - 27 + mod(next(), 55_8)
      m = iand(bits32(), 8388607_8)
      r = ior(ior(ishft(s, 31), ishft(e, 23)), m)
    case (2)
      e = 127 - 12 + mod(next(), 30_8)
      m = ishft(iand(next(), 255_8), 15)
      r = ior(ior(ishft(s, 31), ishft(e, 23)), m)
    case default
      x = 10.0_4 ** int(mod(next(), 18_8) - 8)
      steps = int(mod(next(), 7_8)) - 3
      do k = 1, abs(steps)
        x = nearest(x, real(steps, 4))
      end do
      if (s == 1) x = -x
      r = iand(int(transfer(x, 1_4), 8), 4294967295_8)
    end select
    if (r >= 2147483648_8) r = r - 4294967296_8
    float_bits = int(r, 4)
  end function

  integer(8) function double_bits()
    integer(8) :: e, m, s
    integer :: k, steps
    real(8) :: y
    s = iand(next(), 1_8)
    select case (mod(next(), 4_8))
    case (0)
      double_bits = ior(ishft(bits32(), 32), bits32())
    case (1)
      e = 1023 - 27 + mod(next(), 55_8)
      m = ior(ishft(iand(next(), 1048575_8), 32), bits32())
      double_bits = ior(ior(ishft(s, 63), ishft(e, 52)), m)
    case (2)
      e = 1023 - 12 + mod(next(), 30_8)
      m = ishft(iand(next(), 255_8), 44)
      double_bits = ior(ior(ishft(s, 63), ishft(e, 52)), m)
    case default
      y = 10.0_8 ** int(mod(next(), 18_8) - 8)
      steps = int(mod(next(), 7_8)) - 3
      do k = 1, abs(steps)
        y = nearest(y, real(steps, 8))
      end do
      if (s == 1) y = -y
      double_bits = transfer(y, 1_8)
    end select
  end function

  integer(4) function random_integer()
    integer(8) :: v, limit
    limit = 10_8 ** (1 + mod(next(), 10_8))
    v = mod(ior(ishft(next(), 31), next()), limit)
    if (v > 2147483647_8) v = 2147483647_8
    if (iand(next(), 1_8) == 1) v = -v
    random_integer = int(v, 4)
  end function

end program
